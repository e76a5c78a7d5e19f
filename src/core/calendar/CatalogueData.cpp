// SPDX-License-Identifier: GPL-3.0-or-later
#include "Catalogue.h"

namespace velorim::calendar {

namespace {
// Patterns of every crew, one character a day from the anchor date.
constexpr CrewPattern crews1[] = {
    {"Směna A", "NN  DDD  NN   DD  NNN  DD   "}, {"Směna B", "DD  NNN  DD   NN  DDD  NN   "},
    {"Směna C", "  NN   DD  NNN  DD   NN  DDD"}, {"Směna D", "  DD   NN  DDD  NN   DD  NNN"},
    {"Denní A", "DD  DDD  DD   DD  DDD  DD   "}, {"Denní B", "  DD   DD  DDD  DD   DD  DDD"},
};
// Each string has 21 characters, one for each day of the 21-day cycle. The crews share one
// sequence with different starts: Směna B's day 0 equals Směna A's day 14, and Směna C's day 0
// equals Směna A's day 7.
constexpr CrewPattern crews2[] = {
    {"Směna A", "RRRRR  nnnnn  OOOOO  "},
    {"Směna B", "OOOOO  RRRRR  nnnnn  "},
    {"Směna C", "nnnnn  OOOOO  RRRRR  "},
};
// Both strings have 14 characters; Směna B is Směna A begun 7 days on, so B's day 0 equals A's day
// 7.
constexpr CrewPattern crews3[] = {
    {"Směna A", "RRRRR  OOOOO  "},
    {"Směna B", "OOOOO  RRRRR  "},
};
// Each crew carries its own letter on every third day of 21: A on days 0, 3, …, 18, B on days 1,
// 4, …, 19 and C on days 2, 5, …, 20. Every day therefore has exactly one crew's letter.
constexpr CrewPattern crews4[] = {
    {"Směna A", "A--A--A--A--A--A--A--"},
    {"Směna B", "-B--B--B--B--B--B--B-"},
    {"Směna C", "--C--C--C--C--C--C--C"},
};
// These strings have 64 characters, eight repeats of an 8-day block, while the type's cycle is 56;
// rotaFor passes both on as they stand. The crews hold one block at different starts: Směna D
// begins at Směna A's day 2, Směna C at day 4 and Směna B at day 6.
constexpr CrewPattern crews5[] = {
    {"Směna A", "---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN"},
    {"Směna B", "NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-"},
    {"Směna C", "D-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---D"},
    {"Směna D", "-DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN--"},
};
constexpr CrewPattern crews6[] = {
    {"Směna A", "--DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN-"},
    {"Směna B", "N---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-N"},
    {"Směna C", "-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD"},
    {"Směna D", "DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---DD-NN---"},
};
// Here Směna B starts the 8-day block; Směna C begins at its day 2, Směna D at day 4 and Směna A
// at day 6.
constexpr CrewPattern crews7[] = {
    {"Směna A", "--DDNN----DDNN----DDNN----DDNN----DDNN----DDNN----DDNN----DDNN--"},
    {"Směna B", "DDNN----DDNN----DDNN----DDNN----DDNN----DDNN----DDNN----DDNN----"},
    {"Směna C", "NN----DDNN----DDNN----DDNN----DDNN----DDNN----DDNN----DDNN----DD"},
    {"Směna D", "----DDNN----DDNN----DDNN----DDNN----DDNN----DDNN----DDNN----DDNN"},
};
constexpr CrewPattern crews8[] = {
    {"Směna A", "---DDNN----DDNN----DDNN----DDNN----DDNN----DDNN----DDNN----DDNN-"},
    {"Směna B", "-DDNN----DDNN----DDNN----DDNN----DDNN----DDNN----DDNN----DDNN---"},
    {"Směna C", "DNN----DDNN----DDNN----DDNN----DDNN----DDNN----DDNN----DDNN----D"},
    {"Směna D", "N----DDNN----DDNN----DDNN----DDNN----DDNN----DDNN----DDNN----DDN"},
};
// These are eight repeats of "DD--NN--"; Směna C, D and A begin at Směna B's day 2, 4 and 6.
constexpr CrewPattern crews9[] = {
    {"Směna A", "--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN"},
    {"Směna B", "DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--"},
    {"Směna C", "--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD"},
    {"Směna D", "NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--"},
};
constexpr CrewPattern crews10[] = {
    {"Směna A", "-DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN-"},
    {"Směna B", "D--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--D"},
    {"Směna C", "-NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD-"},
    {"Směna D", "N--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--NN--DD--N"},
};
constexpr CrewPattern crews11[] = {
    {"Směna A", "rrrrr--ooooo--"},
    {"Směna B", "ooooo--rrrrr--"},
};
// Each string is its Dvousměnný string begun one day on. Směna A's day 0 here is its day 1 there,
// and the string ends with that one's first character.
constexpr CrewPattern crews12[] = {
    {"Směna A", "rrrr--ooooo--r"},
    {"Směna B", "oooo--rrrrr--o"},
};
constexpr CrewPattern crews13[] = {
    {"Směna A", "nn--rDDoonn---rroonNN--rro--"},
    {"Směna B", "--rro--nn--rDDoonn---rroonNN"},
    {"Směna C", "rroonNN--rro--nn--rDDoonn---"},
    {"Směna D", "oonn---rroonNN--rro--nn--rDD"},
};
constexpr CrewPattern crews14[] = {
    {"Směna A", "rrooNNN--rr---nn--DDDoonn---"},
    {"Směna B", "oonn---rrooNNN--rr---nn--DDD"},
    {"Směna C", "nn--DDDoonn---rrooNNN--rr---"},
    {"Směna D", "--rr---nn--DDDoonn---rrooNNN"},
};
constexpr CrewPattern crews15[] = {
    {"Směna A", "nn--rroonn--rroonn--rroonn--rroonn--rroonn--rroonn--rroo"},
    {"Směna B", "--rroonn--rroonn--rroonn--rroonn--rroonn--rroonn--rroonn"},
    {"Směna C", "rroonn--rroonn--rroonn--rroonn--rroonn--rroonn--rroonn--"},
    {"Směna D", "oonn--rroonn--rroonn--rroonn--rroonn--rroonn--rroonn--rr"},
};
constexpr CrewPattern crews16[] = {
    {"Směna A", "n--rroonn--rroonn--rroonn--rroonn--rroonn--rroonn--rroon"},
    {"Směna B", "-rroonn--rroonn--rroonn--rroonn--rroonn--rroonn--rroonn-"},
    {"Směna C", "roonn--rroonn--rroonn--rroonn--rroonn--rroonn--rroonn--r"},
    {"Směna D", "onn--rroonn--rroonn--rroonn--rroonn--rroonn--rroonn--rro"},
};
constexpr CrewPattern crews17[] = {
    {"Směna A", "ooooo--rrrr-Nnnn--rDr--nnn--"},
    {"Směna B", "--nnn--ooooo--rrrr-Nnnn--rDr"},
    {"Směna C", "nn--rDr--nnn--ooooo--rrrr-Nn"},
    {"Směna D", "rrrr-Nnnn--rDr--nnn--ooooo--"},
};
constexpr CrewPattern crews18[] = {
    {"Směna A", "--DD---DD--DDD"},
    {"Směna B", "DD--DDD--DD---"},
};
// The shapes are those of crews18, with N wherever crews18 has D; this is the type isNightOnlyType
// names.
constexpr CrewPattern crews19[] = {
    {"Směna A", "--NN---NN--NNN"},
    {"Směna B", "NN--NNN--NN---"},
};
constexpr CrewPattern crews20[] = {
    {"Směna A", "NN--DDD--NN---DD--NNN--DD---"},
    {"Směna B", "DD--NNN--DD---NN--DDD--NN---"},
    {"Směna C", "--NN---DD--NNN--DD---NN--DDD"},
    {"Směna D", "--DD---NN--DDD--NN---DD--NNN"},
};
constexpr CrewPattern crews21[] = {
    {"Směna A", "DD--DDD--NN---NN--NNN--DD---"},
    {"Směna B", "--NN---NN--NNN--DD---DD--DDD"},
    {"Směna C", "NN--NNN--DD---DD--DDD--NN---"},
    {"Směna D", "--DD---DD--DDD--NN---NN--NNN"},
};
constexpr CrewPattern crews22[] = {
    {"Směna A", "--NN---DD--DDD--DD---NN--NNN"},
    {"Směna B", "DD--DDD--DD---NN--NNN--NN---"},
    {"Směna C", "--DD---NN--NNN--NN---DD--DDD"},
    {"Směna D", "NN--NNN--NN---DD--DDD--DD---"},
};
constexpr CrewPattern crews23[] = {
    {"Směna A", "nnnnn--ooooor-rrrrr-n"},
    {"Směna B", "ooooor-rrrrr-nnnnnn--"},
    {"Směna C", "rrrrr-nnnnnn--ooooor-"},
};
// The 4-day block "DN--" appears at four starts, so on each of the 28 days exactly one crew has D
// and one has N.
constexpr CrewPattern crews24[] = {
    {"Směna A", "-DN--DN--DN--DN--DN--DN--DN-"},
    {"Směna B", "--DN--DN--DN--DN--DN--DN--DN"},
    {"Směna C", "N--DN--DN--DN--DN--DN--DN--D"},
    {"Směna D", "DN--DN--DN--DN--DN--DN--DN--"},
};
constexpr CrewPattern crews25[] = {
    {"Směna A", "----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn"},
    {"Směna B", "--rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn--"},
    {"Směna C", "rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----"},
    {"Směna D", "oonn----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----rr"},
    {"Směna E", "nn----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----rroo"},
};
constexpr CrewPattern crews26[] = {
    {"Směna A", "---rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn-"},
    {"Směna B", "-rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn---"},
    {"Směna C", "roonn----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----r"},
    {"Směna D", "onn----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----rro"},
    {"Směna E", "n----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----rroonn----rroon"},
};
// Four crews share the 4-day block "N-D-": Směna D, C and B begin at Směna A's day 1, 2 and 3.
// Each day therefore has one crew on N and one on D.
constexpr CrewPattern crews27[] = {
    {"Směna A", "N-D-N-D-N-D-N-D-N-D-N-D-N-D-"},
    {"Směna B", "-N-D-N-D-N-D-N-D-N-D-N-D-N-D"},
    {"Směna C", "D-N-D-N-D-N-D-N-D-N-D-N-D-N-"},
    {"Směna D", "-D-N-D-N-D-N-D-N-D-N-D-N-D-N"},
};
constexpr CrewPattern crews28[] = {
    {"Směna A", "ooooo--rrrrr-nnnnn---"},
    {"Směna B", "nnnn---ooooo--rrrrr-n"},
    {"Směna C", "rrrrr-nnnnn---ooooo--"},
};
constexpr CrewPattern crews29[] = {
    {"Směna A", "--rrooonn--rrroonn---rroonnn"},
    {"Směna B", "rroonnn--rrooonn--rrroonn---"},
    {"Směna C", "oonn---rroonnn--rrooonn--rrr"},
    {"Směna D", "nn--rrroonn---rroonnn--rrooo"},
};
constexpr CrewPattern crews30[] = {
    {"Směna A", "--DD---DD--Dr-"},
    {"Směna B", "DD--Dr---DD---"},
};
constexpr CrewPattern crews31[] = {
    {"Směna A", "ooooo--rrrrrr-"},
    {"Směna B", "rrrrrr-ooooo--"},
};
constexpr CrewPattern crews32[] = {
    {"Směna A", "n---rroon----roonn---rronn---rroon----roonn---rron"},
    {"Směna B", "-rronn---rroon----roonn---rronn---rroon----roonn--"},
    {"Směna C", "roon----roonn---rronn---rroon----roonn---rronn---r"},
    {"Směna D", "onn---rronn---rroon----roonn---rronn---rroon----ro"},
    {"Směna E", "---roonn---rronn---rroon----roonn---rronn---rroon-"},
};
// The single crew is "Denní A", the one forcedCrewOf picks for this type. Its 7 characters cover
// one week from the Monday anchor: letters fall on Monday to Thursday and on Sunday, and '-' on
// Friday and Saturday.
constexpr CrewPattern crews34[] = {
    {"Denní A", "RRRR--R"},
};
// Five crews cover 35 days, each with the 5-day block "DN---" at its own start. Směna A is Směna B
// moved one day later, E two, D three and C four, so each day has exactly one crew on D and one on
// N.
constexpr CrewPattern crews35[] = {
    {"Směna A", "-DN---DN---DN---DN---DN---DN---DN--"},
    {"Směna B", "DN---DN---DN---DN---DN---DN---DN---"},
    {"Směna C", "N---DN---DN---DN---DN---DN---DN---D"},
    {"Směna D", "---DN---DN---DN---DN---DN---DN---DN"},
    {"Směna E", "--DN---DN---DN---DN---DN---DN---DN-"},
};
constexpr CrewPattern crews36[] = {
    {"Směna A", "--DN-DN---DN-DN---DN-DN---DN-DN---DN-DN---DN-DN---DN-DN-"},
    {"Směna B", "DN-DN---DN-DN---DN-DN---DN-DN---DN-DN---DN-DN---DN-DN---"},
    {"Směna C", "-DN---DN-DN---DN-DN---DN-DN---DN-DN---DN-DN---DN-DN---DN"},
    {"Směna D", "N---DN-DN---DN-DN---DN-DN---DN-DN---DN-DN---DN-DN---DN-D"},
};
constexpr CrewPattern crews37[] = {
    {"Směna A", "-DN-DN---DN-DN---DN-DN---DN-DN---DN-DN---DN-DN---DN-DN--"},
    {"Směna B", "N-DN---DN-DN---DN-DN---DN-DN---DN-DN---DN-DN---DN-DN---D"},
    {"Směna C", "DN---DN-DN---DN-DN---DN-DN---DN-DN---DN-DN---DN-DN---DN-"},
    {"Směna D", "---DN-DN---DN-DN---DN-DN---DN-DN---DN-DN---DN-DN---DN-DN"},
};
constexpr CrewPattern crews38[] = {
    {"Směna A", "ooooo--nnnnn--rrrrr--"},
    {"Směna B", "nnnnn--rrrrr--ooooo--"},
    {"Směna C", "rrrrr--ooooo--nnnnn--"},
};
constexpr CrewPattern crews39[] = {
    {"Směna A", "rrrrr--nnnnn--ooooo--"},
    {"Směna B", "ooooo--rrrrr--nnnnn--"},
    {"Směna C", "nnnnn--ooooo--rrrrr--"},
};
constexpr CrewPattern crews40[] = {
    {"Směna A", "rrrDr--nnn-o--oooNn--"},
    {"Směna B", "nnn-o--oooNn--rrrDr--"},
    {"Směna C", "oooNn--rrrDr--nnn-o--"},
};
constexpr CrewPattern crews41[] = {
    {"Směna A", "oooo--nnnnn--rrrrr--o"},
    {"Směna B", "nnnn--rrrrr--ooooo--n"},
    {"Směna C", "rrrr--ooooo--nnnnn--r"},
};

// The N-th row takes crewsN, except "Ranní směna", which has cycle 0 and no crews. Each row's
// position is its calendarTypeIndex. Names are matched byte for byte by findCalendarType and by
// the group lists in Catalogue.cpp, so renaming a row drops it from those groups. Crew names must
// equal crewNames() entries exactly, or rotaFor never matches them. In Norvata's crews1, Směna C,
// B and D are Směna A begun 7, 14 and 21 days on. Denní A and B are Směna A and C with every N
// written as D.
constexpr CalendarType types[] = {
    {"Norvata", 28, "PKS Norvata s. p.   Zbrodov", "PKS  Norvata s. p.", crews1},
    {"Zidoz ever AR", 21, "Zidoz Ever AR", "Radoz UZ", crews2},
    {"Zirod Urereruz", 14, "Zirod Urereruz", "Dizuz", crews3},
    {"Celodenní", 21, "Celodenní", "Celodenní", crews4},
    {"Cyklonky I", 56, "Cyklonky I", "Cyklonky I", crews5},
    {"Cyklonky II", 56, "Cyklonky II", "Cyklonky II", crews6},
    {"Čtyřdenky I", 56, "Čtyřdenky I", "Čtyřdenky I", crews7},
    {"Čtyřdenky II", 56, "Čtyřdenky II", "Čtyřdenky II", crews8},
    {"Dvoudenky I", 56, "Dvoudenky I", "Dvoudenky I", crews9},
    {"Dvoudenky II", 56, "Dvoudenky II", "Dvoudenky II", crews10},
    {"Dvousměnný", 14, "Dvousměnný", "2směnný", crews11},
    {"Dvousměnný semitský", 14, "Dvousměnný semitský", "2sm. sem.", crews12},
    {"Hybridky I", 28, "Hybridky I", "Hybridky I", crews13},
    {"Hybridky II", 28, "Hybridky II", "Hybridky II", crews14},
    {"Kolotoč 4x2 I", 56, "Kolotoč 4x2 I", "Kolotoč 4x2 I", crews15},
    {"Kolotoč 4x2 II", 56, "Kolotoč 4x2 II", "Kolotoč 4x2 II", crews16},
    {"Krácená neděle", 28, "Krácená neděle", "Krácená neděle", crews17},
    {"Krátký - dlouhý denní", 14, "Krátký/dlouhý denní", "K/D denní", crews18},
    {"Krátký - dlouhý noční", 14, "Krátký/dlouhý noční", "K/D noční", crews19},
    {"Krátký - Dlouhý střídačka", 28, "Krátký/Dlouhý střídačka", "K/D střídačka", crews20},
    {"Krátký - Dlouhý 14+14 I", 28, "Krátký/Dlouhý 14+14 I", "K/D 14+14 I", crews21},
    {"Krátký - Dlouhý 14+14 II", 28, "Krátký/Dlouhý 14+14 II", "K/D 14+14 II", crews22},
    {"Mini víkendy", 21, "Mini víkendy", "Mini víkendy", crews23},
    {"Nepřetržitý 2-2", 28, "Nepřetržitý 2/2", "Nepřetržitý 2/2", crews24},
    {"Nepřetržitý 6-4 I", 70, "Nepřetržitý 6/4 I", "Nepřetržitý 6/4 I", crews25},
    {"Nepřetržitý 6-4 II", 70, "Nepřetržitý 6/4 II", "Nepřetržitý 6/4 II", crews26},
    {"Obdenky", 28, "Obdenky", "Obdenky", crews27},
    {"Pekařský", 21, "Pekařský", "Pekařský", crews28},
    {"Postupky", 28, "Postupky", "Postupky", crews29},
    {"Prodejna krátký - dlouhý", 14, "Prodejna krátký/dlouhý", "Prod. K/D", crews30},
    {"Prodejna ranní - odpolední", 14, "Prodejna ranní/odpolední", "Prod. R/O", crews31},
    {"Přesýpačky", 50, "Přesýpačky", "Přesýpačky", crews32},
    {"Ranní směna", 0, "Ranní směna", "R", {}},
    {"Ranní semitský", 7, "Ranní semitský", "R-S", crews34},
    {"Signálky", 35, "Signálky", "Signálky", crews35},
    {"Střílečky I", 56, "Střílečky I", "Střílečky I", crews36},
    {"Střílečky II", 56, "Střílečky II", "Střílečky II", crews37},
    {"Třísměnný týdenní I", 21, "Třísměnný týdenní I", "3sm týdenní I", crews38},
    {"Třísměnný týdenní II", 21, "Třísměnný týdenní II", "3sm týdenní II", crews39},
    {"Třísměnný půlený", 21, "Třísměnný půlený", "3sm půlený", crews40},
    {"Třísměnný semitský", 21, "Třísměnný semitský", "3sm semitský", crews41},
};

} // namespace

// The types array has static storage, so this span and the pointers findCalendarType returns into
// it stay valid for the whole run.
std::span<const CalendarType> catalogue() {
    return types;
}

} // namespace velorim::calendar
