#pragma once

#include <memory>

namespace velorim {

class TForm1;
class TForm7;
class TForm8;

// The main window's commands of the menu "Údržba" that open the maintenance
// windows. Each creates a fresh window over the main window, shows it modally
// and frees it when it closes.

// Sets form1.ObnovaDat first (the window reads it once, when it is created)
// and captions the window "Záloha dat" (0) or "Obnova dat" (1).
std::unique_ptr<TForm8> createTForm8(TForm1& form1, int obnovaDat);
std::unique_ptr<TForm7> createTForm7(TForm1& form1);

void Zalohadat1Click(TForm1& form1); // "Záloha dat"
void Obnovadat1Click(TForm1& form1); // "Obnova dat"
void Smazat1Click(TForm1& form1);    // "Odstranit data"

} // namespace velorim
