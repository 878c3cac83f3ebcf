#pragma once

class QPlainTextEdit;

// In a read-only text that holds no data (the release notes, a progress
// log), Enter and Esc keep the meaning they have in the rest of a base
// window, which otherwise leaves both keys to a multi-line text: Enter moves
// to the next control, Esc closes the window. True when the key was pressed
// in that text and taken (set to 0).
bool TeclasEmTextoSomenteLeitura(QPlainTextEdit *texto, int &key);
