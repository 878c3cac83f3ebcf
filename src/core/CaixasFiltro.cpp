/*
 * Builds filter controls that are bound to no field: a date box whose lowest date stands for
 * blank, a reader that maps that date to no value, and a status combo whose item data holds each
 * status letter (empty for the "all" entry).
 */
#include "core/CaixasFiltro.h"

#include <QComboBox>
#include <QDateEdit>

using namespace Qt::StringLiterals;

QDateEdit *NovaDataOpcional(QWidget *pai, const QString &nome)
{
    auto *data = new QDateEdit(pai);
    data->setObjectName(nome);
    data->setCalendarPopup(true);
    data->setSpecialValueText(u" "_s);
    data->setMinimumDate(QDate(1900, 1, 1));
    // The box starts at its minimum, which shows the blank text; DataOpcional treats that same
    // date as none, so choosing 01/01/1900 itself also reads as blank.
    data->setDate(data->minimumDate());
    data->setDisplayFormat(u"dd/MM/yyyy"_s);
    return data;
}

std::optional<QDate> DataOpcional(const QDateEdit *caixa)
{
    if (caixa->date() == caixa->minimumDate())
        return std::nullopt;
    return caixa->date();
}

QComboBox *NovoFiltroSituacao(QWidget *pai, const QString &nome, const QString &todas,
                              const QList<std::pair<QString, QString>> &situacoes)
{
    auto *combo = new QComboBox(pai);
    combo->setObjectName(nome);
    combo->addItem(todas, QString());
    for (const auto &[legenda, letra] : situacoes)
        combo->addItem(legenda, letra);
    return combo;
}
