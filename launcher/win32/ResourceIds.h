#pragma once

// Resource numbers of "Brakmoor 2.exe"; the icon has the lowest, so the shell shows it.
#define IDI_LAUNCHER 1
#define IDB_ARTWORK 101
