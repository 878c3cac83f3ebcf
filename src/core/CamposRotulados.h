#pragma once

#include "core/JanelasCadastro.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class DataSource;
class QGridLayout;
class QPushButton;
class QWidget;

// A page of labelled data-bound controls declared as a table: each row of
// the table is a row of the page's grid, its fields side by side (a label,
// then its control in the next column), as LinhaRotulada lays them out. (A
// form of ready controls one under the other is NovoFormulario's.)

// One field of the table: its caption (empty: a blank label), the name of
// its control (tests find it by that name), the field it is bound to and
// which control it is.
struct CampoDeclarado {
    enum class Tipo { Edit, Memo, Data, Lookup, Combo, Check, Controle };
    Tipo tipo = Tipo::Edit;
    QString legenda;
    QString nome;
    QString campo;
    // A combo's captions and the values they store; a check's text first.
    QStringList legendas;
    QStringList valores;
    // Controle: a control the window made itself, placed as it is.
    QWidget *controle = nullptr;
    // The grid columns the control takes.
    int colunas = 1;
    // A button beside the control, in the same cell (a "...").
    QPushButton *botao = nullptr;
    // Controls after the control (and its button) in the same cell, each at
    // its own width: a label of the window's, a button as wide as it is.
    std::vector<QWidget *> seguintes;
    // A lookup whose list offers its active rows (TP_SITUACAO 'A') only
    // while the box has the focus.
    bool soAtivos = false;
    // A lookup over a list of the window's, narrowed at run time (the
    // client's own sales), in place of the field's declared one.
    std::optional<ListaRestrita> restrita;
    // Runs when the box is entered (after its list is narrowed to the
    // active rows).
    std::function<void()> aoEntrar;
    // Runs when the box is left (after its list is whole again).
    std::function<void()> aoSair;
    // Hands the control to the window's member that keeps it.
    std::function<void(QWidget *)> entregar;

    // The same field, its control over `n` columns.
    CampoDeclarado Colunas(int n) const;
    // The same field with `botao` beside its control.
    CampoDeclarado ComBotao(QPushButton *botao) const;
    // The same field with `controle` after it in its cell.
    CampoDeclarado SeguidoDe(QWidget *controle) const;
    // The same lookup offering its active rows only while it is chosen.
    CampoDeclarado SoAtivos() const;
    // The same lookup over the rows of `lista` (NovoLookup's ListaRestrita).
    CampoDeclarado Restrita(const ListaRestrita &lista) const;
    // The same field running `acao` when its box is entered.
    CampoDeclarado AoEntrar(std::function<void()> acao) const;
    // The same field running `acao` when its box is left.
    CampoDeclarado AoSair(std::function<void()> acao) const;
    // The same field, its control kept in the window's `membro` as well.
    template <class T>
    CampoDeclarado Em(T *&membro) const
    {
        CampoDeclarado guardado = *this;
        guardado.entregar = [&membro](QWidget *controle) { membro = dynamic_cast<T *>(controle); };
        return guardado;
    }
};

// A box of a field (NovoEdit).
CampoDeclarado CampoEdit(const QString &legenda, const QString &nome, const QString &campo);
// A memo of a field (NovoMemo) and a date box of a field (NovaData).
CampoDeclarado CampoMemo(const QString &legenda, const QString &nome, const QString &campo);
CampoDeclarado CampoData(const QString &legenda, const QString &nome, const QString &campo);
// A combo over a lookup field declared on the dataset (NovoLookup).
CampoDeclarado CampoLookup(const QString &legenda, const QString &nome, const QString &campoLookup);
// A list-only combo of captions storing their values (NovoCombo).
CampoDeclarado CampoCombo(const QString &legenda, const QString &nome, const QString &campo,
                          const QStringList &legendas, const QStringList &valores);
// A check box ticked for "S" (NovoCheck), with a blank label beside it.
CampoDeclarado CampoCheck(const QString &nome, const QString &texto, const QString &campo);
// A control the window made (a box with its button, a label of its own).
CampoDeclarado CampoControle(const QString &legenda, QWidget *controle);

// A row of the table: the grid row it goes on and its fields.
struct LinhaDeclarada {
    int linha;
    std::vector<CampoDeclarado> campos;
};

// Builds the table's controls on `pai`, bound to `fonte`, and lays them on
// `grade`; the window reaches one by its name, or names the member that
// keeps it:
//
//   const CamposRotulados campos(grade, tsImportacao, dtsDB,
//       {{0, {CampoEdit(u"Nº DI"_s, u"edtDI"_s, u"TX_DI"_s).Em(edtDI),
//             CampoEdit(u"Data DI"_s, u"edtDataDI"_s, u"DT_DI"_s)}},
//        {2, {CampoLookup(u"Vendedor"_s, u"edtVendedor"_s, u"TX_VENDEDOR"_s).SoAtivos()}}});
//   DBEdit *edtDataDI = campos.Controle<DBEdit>(u"edtDataDI"_s);
class CamposRotulados {
public:
    CamposRotulados(QGridLayout *grade, QWidget *pai, DataSource *fonte, std::initializer_list<LinhaDeclarada> linhas);

    // The control of the field named `nome`; null when the table has none
    // of that name and kind.
    template <class T = QWidget>
    T *Controle(const QString &nome) const
    {
        return dynamic_cast<T *>(m_controles.value(nome));
    }

private:
    void guardar(const CampoDeclarado &declarado, QWidget *controle);

    QHash<QString, QWidget *> m_controles;
};
