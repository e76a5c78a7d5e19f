// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFiles.h"
#include "TestEnvironment.h"

#include "UserError.h"
#include "settings/ColorText.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QtTest>

using velorim::Color;
using velorim::colorToString;
using velorim::stringToColor;

// Checks the two-way conversion between a Color and the text stored for it, the other spellings
// the reader accepts, and the message it gives for text it cannot read.
class TestColorText : public QObject {
    Q_OBJECT

    // Value 00BBGGRR and its stored text, in both directions.
    static void colorTable() {
        // Both round-trip tests use this table, so each row must hold both ways: colorToString
        // gives exactly this text, and stringToColor reads it back to the same value.
        QTest::addColumn<uint>("bgr");
        QTest::addColumn<QString>("text");
        // Twenty named colors: a value equal to one of them is written as its name, never as hex.
        QTest::newRow("clBlack") << 0x000000u << "clBlack";
        QTest::newRow("clMaroon") << 0x000080u << "clMaroon";
        QTest::newRow("clGreen") << 0x008000u << "clGreen";
        QTest::newRow("clOlive") << 0x008080u << "clOlive";
        QTest::newRow("clNavy") << 0x800000u << "clNavy";
        QTest::newRow("clPurple") << 0x800080u << "clPurple";
        QTest::newRow("clTeal") << 0x808000u << "clTeal";
        QTest::newRow("clGray") << 0x808080u << "clGray";
        QTest::newRow("clSilver") << 0xC0C0C0u << "clSilver";
        QTest::newRow("clMedGray") << 0xA4A0A0u << "clMedGray";
        QTest::newRow("clRed") << 0x0000FFu << "clRed";
        QTest::newRow("clLime") << 0x00FF00u << "clLime";
        QTest::newRow("clYellow") << 0x00FFFFu << "clYellow";
        QTest::newRow("clBlue") << 0xFF0000u << "clBlue";
        QTest::newRow("clFuchsia") << 0xFF00FFu << "clFuchsia";
        QTest::newRow("clAqua") << 0xFFFF00u << "clAqua";
        QTest::newRow("clWhite") << 0xFFFFFFu << "clWhite";
        QTest::newRow("clMoneyGreen") << 0xC0DCC0u << "clMoneyGreen";
        QTest::newRow("clSkyBlue") << 0xF0CAA6u << "clSkyBlue";
        QTest::newRow("clCream") << 0xF0FBFFu << "clCream";
        // Any other value is written as a dollar sign and eight upper-case hex digits with the top
        // byte zero; for example 0xFFFFE5 gives $00FFFFE5.
        QTest::newRow("light blue quarter") << 0xFFFFE5u << "$00FFFFE5";
        QTest::newRow("upper-case digits") << 0xABCDEFu << "$00ABCDEF";
        // A value one step from a named color still gets hex, so the name lookup is an exact match
        // and not the nearest color.
        QTest::newRow("one off black") << 0x000001u << "$00000001";
        QTest::newRow("one off yellow") << 0x00FFFEu << "$0000FFFE";
    }

private slots:
    void colorToString_writesNameOrHex_data() { colorTable(); }
    void colorToString_writesNameOrHex() {
        QFETCH(uint, bgr);
        QFETCH(QString, text);
        QCOMPARE(colorToString(Color::fromBgr(bgr)), text);
    }
    void stringToColor_readsWhatWasWritten_data() { colorTable(); }
    void stringToColor_readsWhatWasWritten() {
        QFETCH(uint, bgr);
        QFETCH(QString, text);
        QCOMPARE(stringToColor(text), Color::fromBgr(bgr));
    }

    // These spellings read correctly but colorToString never writes them, so they cannot go in the
    // round-trip table.
    void stringToColor_readsOtherSpellings_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("bgr");
        QTest::newRow("lower-case name") << "clyellow" << 0x00FFFFu;
        QTest::newRow("upper-case name") << "CLMEDGRAY" << 0xA4A0A0u;
        QTest::newRow("spaces around") << " clRed " << 0x0000FFu;
        // A dollar form whose value equals a named color reads as that color; the INI test below
        // shows it is written back as clYellow.
        QTest::newRow("dollar form of a name") << "$0000FFFF" << 0x00FFFFu;
        QTest::newRow("lower-case hex") << "$00ffffe5" << 0xFFFFE5u;
        // With fewer than eight hex digits the missing high digits count as zero, so $FF reads as
        // 0x0000FF.
        QTest::newRow("short hex") << "$FF" << 0x0000FFu;
        QTest::newRow("0x") << "0x00FF00" << 0x00FF00u;
        // Plain decimal works too: 16777189 is 0xFFFFE5, the value written as $00FFFFE5 above.
        QTest::newRow("decimal") << "16777189" << 0xFFFFE5u;
    }
    void stringToColor_readsOtherSpellings() {
        QFETCH(QString, text);
        QFETCH(uint, bgr);
        QCOMPARE(stringToColor(text), Color::fromBgr(bgr));
    }

    void stringToColor_rejectsOtherText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("word") << "notacolor";
        QTest::newRow("misspelt name") << "clYelow";
        QTest::newRow("empty") << "";
        QTest::newRow("decimal comma") << "7,5";
        QTest::newRow("bad hex digit") << "$00GG00";
        // The reader ignores surrounding spaces when it matches names, but the error quotes the
        // text as given, spaces included.
        QTest::newRow("spaces kept in message") << " x ";
    }
    void stringToColor_rejectsOtherText() {
        QFETCH(QString, text);
        // Stays empty if no UserError is thrown, so a call that wrongly succeeds fails the
        // comparison below.
        QString message;
        try {
            stringToColor(text);
        } catch (const velorim::UserError& e) {
            message = e.message();
        }
        // Every rejected text, a misspelt name too, gets the same Czech message that it is not a
        // valid integer, with the text in Czech quotation marks.
        QCOMPARE(message, QString(u"„" + text + u"“ není platné celé číslo."));
    }

    void yellowWrittenByHandInDollarForm_readsAsYellow() {
        // Starts in an empty working directory, so the data file written next is the only one
        // there.
        velorim::test::freshWorkingDirectory();
        velorim::test::writeFile(
            QStringLiteral("Barvy-2024.dat"),
            velorim::test::ini(QStringLiteral("[Barvy]\nKvartál-1=$0000FFFF\n")));
        const velorim::IniFile ini(QDir::currentPath() + QStringLiteral("/Barvy-2024.dat"));
        const Color c = stringToColor(
            ini.readString(QStringLiteral("Barvy"), QStringLiteral("Kvartál-1"), QString()));
        // Color::hex takes red, green, blue order, so 0xFFFF00 here equals fromBgr(0x00FFFF), the
        // clYellow row.
        QCOMPARE(c, Color::hex(0xFFFF00));
        QCOMPARE(colorToString(c), QStringLiteral("clYellow"));
    }
};

VELORIM_TEST_MAIN_CORE(TestColorText)
#include "tst_colortext.moc"
