#pragma once

#include <QDate>
#include <QString>

#include <QList>

#include <optional>
#include <utility>

class QComboBox;
class QDateEdit;
class QWidget;

// Boxes of a selection's filters, bound to no field.

// A date box of a filter that may be left blank: a calendar, dd/MM/yyyy,
// shown empty at its lowest date (01/01/1900), where it starts.
QDateEdit *NovaDataOpcional(QWidget *pai, const QString &nome);
// The date typed, none while the box is blank.
std::optional<QDate> DataOpcional(const QDateEdit *caixa);

// A status combo of a filter: `todas` (no letter) first, then each
// caption with its letter; currentData() is the letter chosen.
QComboBox *NovoFiltroSituacao(QWidget *pai, const QString &nome, const QString &todas,
                              const QList<std::pair<QString, QString>> &situacoes);
