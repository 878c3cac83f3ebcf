#pragma once

#include <QString>

#include <span>

// The Brazilian federative units: IBGE code and initials.
struct TEstadoUF {
    int codigo;
    const char *sigla;
};

// The 27 units in the order of the fiscal tables (12 AC, 27 AL, ...).
std::span<const TEstadoUF> EstadosUF();

// Initials of a state code; 90 and 91 also stand for DF; empty for a code
// that ValidarCodigoUF refuses.
QString CodigoParaUF(int Codigo);
// Code of the initials (exact letter case); 0 for unknown initials and "EX".
int UFParaCodigo(const QString &UF);
// One of the 27 codes, or 90, or 91.
bool ValidarCodigoUF(int Codigo);
// One of the 27 initials, or "EX" (abroad); exact letter case.
bool ValidarUF(const QString &UF);
