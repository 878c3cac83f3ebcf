#pragma once

#include <QString>

// The characters "0" to "9" of the text, in order. One definition for the
// utility routines and the fiscal layer, which both offer it.
QString SomenteNumeros(const QString &text);
