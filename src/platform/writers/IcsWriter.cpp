// SPDX-License-Identifier: GPL-3.0-or-later
#include "IcsWriter.h"

#include "UserError.h"
#include "settings/AtomicFile.h"

#include <libical/ical.h>

#include <memory>

namespace velorim::output {

namespace {

// The deleter frees a component together with every component added under it.
struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icaltimetype dateOf(const QDate& d) {
    // Starts from libical's null date so that the value is a date without a time of day. Only
    // year, month and day are filled in.
    icaltimetype t = icaltime_null_date();
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    return t;
}

icaltimetype utcOf(const QDateTime& moment) {
    // The moment is taken as whole seconds since the epoch, expressed in UTC.
    return icaltime_from_timet_with_zone(time_t(moment.toSecsSinceEpoch()), 0,
                                         icaltimezone_get_utc_timezone());
}

// libical copies what it is given; the UTF-8 buffer only needs to live for the call.
template <typename Make> void add(icalcomponent* c, Make make, const QString& text) {
    icalcomponent_add_property(c, make(text.toUtf8().constData()));
}

} // namespace

namespace {

Component calendarComponent() {
    Component vcalendar(icalcomponent_new_vcalendar());
    icalcomponent* cal = vcalendar.get();
    icalcomponent_add_property(cal, icalproperty_new_prodid("-//Velorim//Velorim//CS"));
    icalcomponent_add_property(cal, icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal, icalproperty_new_calscale("GREGORIAN"));
    return vcalendar;
}

void addEvent(icalcomponent* cal, const ShiftEvent& e, const icaltimetype& dtstamp) {
    // An event past the last year aborts the whole calendar. The caller's owning pointer frees
    // whatever was already built.
    if (e.date.year() > LastCalendarYear)
        throw UserError(
            QStringLiteral("Kalendář ICS lze vytvořit nejvýš do roku %1.").arg(LastCalendarYear));
    // Added to the calendar at once, so that it is freed with it.
    icalcomponent* ev = icalcomponent_new_vevent();
    icalcomponent_add_component(cal, ev);
    add(ev, icalproperty_new_uid, e.uid);
    icalcomponent_add_property(ev, icalproperty_new_dtstamp(dtstamp));
    icalcomponent_add_property(ev, icalproperty_new_dtstart(dateOf(e.date)));
    // The day after is the end; on the very last day that can be written
    // the end is left out, and a date event lasts its one day anyway.
    if (const QDate end = e.date.addDays(1); end.year() <= LastCalendarYear)
        icalcomponent_add_property(ev, icalproperty_new_dtend(dateOf(end)));
    add(ev, icalproperty_new_summary, e.summary);
    add(ev, icalproperty_new_description, e.description);
}

QByteArray icsText(icalcomponent* cal) {
    // The `_r` variant returns a buffer the caller owns. It is copied and then freed at once.
    char* text = icalcomponent_as_ical_string_r(cal);
    if (!text) throw UserError(QStringLiteral("Kalendář se nepodařilo sestavit."));
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

} // namespace

QByteArray shiftCalendarIcs(const ShiftCalendar& calendar, const QDateTime& stamp) {
    const Component vcalendar = calendarComponent();
    icalcomponent* cal = vcalendar.get();
    // The calendar's name goes out as the X-WR-CALNAME extension property: it is made with its
    // value, then given that name.
    icalproperty* name = icalproperty_new_x(calendar.name.toUtf8().constData());
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(cal, name);

    // Every event shares one DTSTAMP, taken from `stamp`.
    const icaltimetype dtstamp = utcOf(stamp);
    for (const ShiftEvent& e : calendar.events)
        addEvent(cal, e, dtstamp);
    return icsText(cal);
}

QByteArray shiftEventIcs(const ShiftEvent& event, const QDateTime& stamp) {
    const Component vcalendar = calendarComponent();
    // A whole calendar holding just this one event.
    addEvent(vcalendar.get(), event, utcOf(stamp));
    return icsText(vcalendar.get());
}

void writeShiftCalendar(const QString& path, const ShiftCalendar& calendar,
                        const QDateTime& stamp) {
    // The text is built in full before the write begins, so a build error leaves the existing file
    // untouched.
    settings::writeFileAtomically(path, shiftCalendarIcs(calendar, stamp));
}

} // namespace velorim::output
