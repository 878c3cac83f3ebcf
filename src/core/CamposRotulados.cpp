/*
 * Turns a table of declared fields into data-bound controls laid out on a grid. A Campo* function
 * builds each CampoDeclarado, and modifiers that return a changed copy refine it, so chains such
 * as CampoEdit(...).Colunas(2).Em(membro) never alter the field they start from. For each field in
 * row order, the constructor makes the control, wraps it in its cell with any button and following
 * controls, places the label and then the cell, records the control by name, wires its focus
 * events and finally hands it to the window's member.
 */
#include "core/CamposRotulados.h"

#include "core/JanelasCadastro.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <utility>

namespace {

CampoDeclarado campo(CampoDeclarado::Tipo tipo, const QString &legenda, const QString &nome, const QString &campoDados)
{
    CampoDeclarado declarado;
    declarado.tipo = tipo;
    declarado.legenda = legenda;
    declarado.nome = nome;
    declarado.campo = campoDados;
    return declarado;
}

// A Controle field returns the window's own control unchanged; every other kind is created here by
// its New* helper.
QWidget *novoControle(const CampoDeclarado &declarado, QWidget *pai, DataSource *fonte)
{
    switch (declarado.tipo) {
    case CampoDeclarado::Tipo::Edit:
        return NovoEdit(pai, declarado.nome, fonte, declarado.campo);
    case CampoDeclarado::Tipo::Memo:
        return NovoMemo(pai, declarado.nome, fonte, declarado.campo);
    case CampoDeclarado::Tipo::Data:
        return NovaData(pai, declarado.nome, fonte, declarado.campo);
    case CampoDeclarado::Tipo::Lookup:
        // A restricted list, when set, replaces the lookup list declared on the field.
        if (declarado.restrita)
            return NovoLookup(pai, declarado.nome, fonte, declarado.campo, *declarado.restrita);
        return NovoLookup(pai, declarado.nome, fonte, declarado.campo);
    case CampoDeclarado::Tipo::Combo:
        return NovoCombo(pai, declarado.nome, fonte, declarado.campo, declarado.legendas, declarado.valores);
    case CampoDeclarado::Tipo::Check:
        // The check's text is the first caption; an empty list gives an empty text through
        // value(0).
        return NovoCheck(pai, declarado.nome, declarado.legendas.value(0), fonte, declarado.campo);
    case CampoDeclarado::Tipo::Controle:
        break;
    }
    return declarado.controle;
}

// The cell of the control: the control alone, or in a row with its button
// and the controls that follow it, the control taking the room they leave.
QWidget *celulaDe(const CampoDeclarado &declarado, QWidget *pai, QWidget *controle)
{
    // The global ComBotao helper is called here, not the member of the same name; its result is
    // used as a cell that already has a layout.
    QWidget *celula = declarado.botao ? ::ComBotao(pai, controle, declarado.botao) : controle;
    if (declarado.seguintes.empty())
        return celula;
    // Without a button, the bare control has no row to join, so a new widget with a margin-less
    // horizontal layout is made. The control gets stretch 1, so the following controls keep their
    // own width.
    if (celula == controle) {
        celula = new QWidget(pai);
        auto *linha = new QHBoxLayout(celula);
        linha->setContentsMargins(0, 0, 0, 0);
        linha->addWidget(controle, 1);
    }
    // With a button, the following controls join the layout of the cell that ComBotao made.
    for (QWidget *seguinte : declarado.seguintes)
        celula->layout()->addWidget(seguinte);
    return celula;
}

// The active rows of a lookup's list while its box has the focus, and what
// entering and leaving the box run.
void ligarEventos(const CampoDeclarado &declarado, QWidget *controle)
{
    Dataset *lista = nullptr;
    // Only a DBLookupCombo can narrow its list; for any other control SoAtivos does nothing.
    if (declarado.soAtivos)
        if (auto *combo = dynamic_cast<DBLookupCombo *>(controle))
            lista = combo->LookupDataSet();
    // No OnEnter or OnExit is set for a field that has neither a list to filter nor an action.
    if (lista || declarado.aoEntrar)
        ControlEvents::Of(controle).OnEnter = [lista, aoEntrar = declarado.aoEntrar] {
            if (lista) {
                // The filter is set on every entry and switched off on every exit, so the list is
                // whole whenever the box lacks the focus.
                lista->SetFilter(QStringLiteral("TP_SITUACAO = 'A'"));
                lista->SetFiltered(true);
            }
            if (aoEntrar)
                aoEntrar();
        };
    if (lista || declarado.aoSair)
        ControlEvents::Of(controle).OnExit = [lista, aoSair = declarado.aoSair] {
            if (lista)
                lista->SetFiltered(false);
            if (aoSair)
                aoSair();
        };
}

// The caption in its column. Beside a cell that grows in height (a memo)
// it stays at the top of the row, as tall as a form layout makes such a
// caption (7/4 of its own height, its text centred in it), so that a tall
// row reads as it does in a form.
void colocarRotulo(QGridLayout *grade, QLabel *rotulo, const QWidget *celula, int linha, int coluna)
{
    // Only the expand flag counts: Expanding and MinimumExpanding qualify, Preferred does not.
    if (!(celula->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag)) {
        grade->addWidget(rotulo, linha, coluna);
        return;
    }
    // A hint height of 20 gives a fixed height of 35 (20*7/4, with integer division).
    rotulo->setFixedHeight(rotulo->sizeHint().height() * 7 / 4);
    grade->addWidget(rotulo, linha, coluna, Qt::AlignTop);
}

} // namespace

CampoDeclarado CampoDeclarado::Colunas(int n) const
{
    // Each modifier copies the field and changes one member, so one base declaration can yield
    // several variants.
    CampoDeclarado largo = *this;
    largo.colunas = n;
    return largo;
}

CampoDeclarado CampoDeclarado::ComBotao(QPushButton *botaoAoLado) const
{
    CampoDeclarado comBotao = *this;
    comBotao.botao = botaoAoLado;
    return comBotao;
}

CampoDeclarado CampoDeclarado::SeguidoDe(QWidget *controle) const
{
    CampoDeclarado seguido = *this;
    // Repeated SeguidoDe calls append, and the controls keep that order in the cell.
    seguido.seguintes.push_back(controle);
    return seguido;
}

CampoDeclarado CampoDeclarado::SoAtivos() const
{
    CampoDeclarado ativos = *this;
    ativos.soAtivos = true;
    return ativos;
}

CampoDeclarado CampoDeclarado::Restrita(const ListaRestrita &lista) const
{
    CampoDeclarado restrito = *this;
    restrito.restrita = lista;
    return restrito;
}

CampoDeclarado CampoDeclarado::AoEntrar(std::function<void()> acao) const
{
    CampoDeclarado entrando = *this;
    entrando.aoEntrar = std::move(acao);
    return entrando;
}

CampoDeclarado CampoDeclarado::AoSair(std::function<void()> acao) const
{
    CampoDeclarado saindo = *this;
    saindo.aoSair = std::move(acao);
    return saindo;
}

CampoDeclarado CampoEdit(const QString &legenda, const QString &nome, const QString &campoDados)
{
    return campo(CampoDeclarado::Tipo::Edit, legenda, nome, campoDados);
}

CampoDeclarado CampoMemo(const QString &legenda, const QString &nome, const QString &campoDados)
{
    return campo(CampoDeclarado::Tipo::Memo, legenda, nome, campoDados);
}

CampoDeclarado CampoData(const QString &legenda, const QString &nome, const QString &campoDados)
{
    return campo(CampoDeclarado::Tipo::Data, legenda, nome, campoDados);
}

CampoDeclarado CampoLookup(const QString &legenda, const QString &nome, const QString &campoLookup)
{
    return campo(CampoDeclarado::Tipo::Lookup, legenda, nome, campoLookup);
}

CampoDeclarado CampoCombo(const QString &legenda, const QString &nome, const QString &campoDados,
                          const QStringList &legendas, const QStringList &valores)
{
    CampoDeclarado combo = campo(CampoDeclarado::Tipo::Combo, legenda, nome, campoDados);
    combo.legendas = legendas;
    combo.valores = valores;
    return combo;
}

CampoDeclarado CampoCheck(const QString &nome, const QString &texto, const QString &campoDados)
{
    CampoDeclarado check = campo(CampoDeclarado::Tipo::Check, QString(), nome, campoDados);
    check.legendas = {texto};
    return check;
}

CampoDeclarado CampoControle(const QString &legenda, QWidget *controle)
{
    // The control's object name becomes the field's name, so Controle can find the control only if
    // the window named it.
    CampoDeclarado pronto = campo(CampoDeclarado::Tipo::Controle, legenda, controle->objectName(), QString());
    pronto.controle = controle;
    return pronto;
}

CamposRotulados::CamposRotulados(QGridLayout *grade, QWidget *pai, DataSource *fonte,
                                 std::initializer_list<LinhaDeclarada> linhas)
{
    for (const LinhaDeclarada &linha : linhas) {
        // Columns restart at 0 on every row. For spans 1 and 2, the labels go to columns 0 and 2
        // and the cells to 1 and 3, the second covering 3–4.
        int coluna = 0;
        for (const CampoDeclarado &declarado : linha.campos) {
            QWidget *controle = novoControle(declarado, pai, fonte);
            QWidget *celula = celulaDe(declarado, pai, controle);
            // Each control made before its label, as LinhaRotulada's pairs are.
            const CampoRotulado par(declarado.legenda, celula);
            colocarRotulo(grade, par.rotulo, celula, linha.linha, coluna);
            grade->addWidget(celula, linha.linha, coluna + 1, 1, declarado.colunas);
            // Storing comes before entregar, so the control can be found by name whether or not a
            // member is given.
            guardar(declarado, controle);
            ligarEventos(declarado, controle);
            if (declarado.entregar)
                declarado.entregar(controle);
            coluna += 1 + declarado.colunas;
        }
    }
}

void CamposRotulados::guardar(const CampoDeclarado &declarado, QWidget *controle)
{
    // Unnamed fields are not stored; a repeated name keeps the later control, because
    // QHash::insert replaces the earlier one.
    if (!declarado.nome.isEmpty())
        m_controles.insert(declarado.nome, controle);
}
