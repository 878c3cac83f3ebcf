#pragma once

class RegistroJanelas;

// Connects the windows of the program to the main window's entries: each
// issue that builds a window adds its line (opener, and precondition where
// the entry has a step before the window) in AbridoresJanelas.cpp. Entries
// not listed stay disabled.
void RegistrarJanelas(RegistroJanelas &registro);
