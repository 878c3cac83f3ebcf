// The filter controls of the report windows.

#include "core/FiltrosRelatorio.h"

#include "platform/base/DateTime.h"
#include "platform/base/Exception.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The box starts ticked, so every filter built with it starts inactive.
QCheckBox *caixaTodosFiltro(QGroupBox *grupo, const QString &nome, const QString &legenda)
{
    auto *caixa = new QCheckBox(legenda, grupo);
    caixa->setObjectName(nome);
    caixa->setChecked(true);
    return caixa;
}

// Constructing the layout with the group as its parent installs it as the group's layout.
QVBoxLayout *colunaFiltro(QGroupBox *grupo)
{
    auto *coluna = new QVBoxLayout(grupo);
    coluna->setContentsMargins(6, 4, 6, 4);
    coluna->setSpacing(3);
    return coluna;
}

// A lookup list as the database holds it now: opened, or read again.
void abrirListaFiltro(Dataset &lista)
{
    // An open list is refreshed, so rows added since the last run appear.
    if (lista.Active())
        lista.Refresh();
    else
        lista.Open();
}

QString textoDataFiltro(const DBDateEdit *edit)
{
    const std::optional<TDateTime> data = edit->Date();
    // An empty picker gives an empty text.
    return data ? data->toQDate().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace

// ---- FiltroPar ----

FiltroPar::FiltroPar(QWidget *parent, const QString &titulo, const QString &nomeCaixa, const QString &nomeCombo,
                     Dataset &lista, const QString &campoChave, const QString &campoNome, const QString &rotuloPeca,
                     const QString &legendaTodos)
    : QGroupBox(titulo, parent), m_lista(lista), m_chave(campoChave), m_nome(campoNome), m_rotulo(rotuloPeca)
{
    // The group is named "grp" plus the combo's name without its first three characters. For
    // example, "edtCliente" gives "grpCliente".
    setObjectName(QStringLiteral("grp") + nomeCombo.mid(3));
    // The list is opened before SetLookup, so the combo has rows from the start.
    abrirListaFiltro(m_lista);
    auto *coluna = colunaFiltro(this);
    chkTodos = caixaTodosFiltro(this, nomeCaixa, legendaTodos);
    edtCombo = new DBLookupCombo(this);
    edtCombo->setObjectName(nomeCombo);
    edtCombo->SetLookup(&m_lista, campoChave, campoNome);
    coluna->addWidget(chkTodos);
    coluna->addWidget(edtCombo);
    // These two handlers are the only link between the box and the combo. Neither reacts to
    // changes made in code or by clicks that do not enter the control.
    ControlEvents::Of(edtCombo).OnEnter = [this] { chkTodos->setChecked(false); };
    ControlEvents::Of(chkTodos).OnEnter = [this] { edtCombo->SetKeyValue(QVariant()); };
}

bool FiltroPar::Ativo() const
{
    return !chkTodos->isChecked();
}

QVariant FiltroPar::Id() const
{
    return Valor(m_chave);
}

QString FiltroPar::Nome() const
{
    return Valor(m_nome).toString();
}

// A closed or empty dataset gives an invalid QVariant, which Id and Nome pass on.
QVariant FiltroPar::Valor(const QString &campo) const
{
    if (!m_lista.Active() || m_lista.IsEmpty())
        return {};
    return m_lista.FieldByName(campo).Value();
}

QString FiltroPar::Peca() const
{
    // For example, rotulo "Cliente: " and current record "ANA" give "Cliente: ANA".
    return Ativo() ? m_rotulo + Nome() : QString();
}

// The box is always set. The combo is moved only when `id` is valid and Locate finds the row;
// otherwise it keeps its value.
void FiltroPar::Definir(bool todos, const QVariant &id)
{
    chkTodos->setChecked(todos);
    if (id.isValid() && m_lista.Locate(m_chave, id))
        edtCombo->SetKeyValue(id);
}

// ---- FiltroEscolha ----

FiltroEscolha::FiltroEscolha(QWidget *parent, const QString &titulo, const QString &nomeCombo, Dataset &lista,
                             const QString &campoChave, const QString &campoNome)
    : QGroupBox(titulo, parent)
{
    // The group's name is built the same way as in FiltroPar.
    setObjectName(QStringLiteral("grp") + nomeCombo.mid(3));
    abrirListaFiltro(lista);
    auto *coluna = colunaFiltro(this);
    edtCombo = new DBLookupCombo(this);
    edtCombo->setObjectName(nomeCombo);
    edtCombo->SetLookup(&lista, campoChave, campoNome);
    coluna->addWidget(edtCombo);
}

bool FiltroEscolha::Escolhido() const
{
    // A key with an empty shown text does not count as a choice.
    return edtCombo->KeyValue().isValid() && !edtCombo->currentText().isEmpty();
}

QVariant FiltroEscolha::Id() const
{
    return edtCombo->KeyValue();
}

QString FiltroEscolha::Nome() const
{
    return edtCombo->currentText();
}

// ---- FiltroItens ----

FiltroItens::FiltroItens(QWidget *parent, const QString &titulo, const QString &nomeCaixa, const QString &nomeCombo,
                         const QList<std::pair<QString, QString>> &itens, const QString &rotuloPeca,
                         const QString &legendaTodos)
    : QGroupBox(titulo, parent), m_itens(itens), m_rotulo(rotuloPeca)
{
    setObjectName(QStringLiteral("grp") + nomeCombo.mid(3));
    auto *coluna = colunaFiltro(this);
    chkTodos = caixaTodosFiltro(this, nomeCaixa, legendaTodos);
    edtCombo = new QComboBox(this);
    edtCombo->setObjectName(nomeCombo);
    // Each pair is (shown text, code), and the code is stored as the item's data.
    for (const auto &[texto, codigo] : m_itens)
        edtCombo->addItem(texto, codigo);
    // The combo starts with no item selected.
    edtCombo->setCurrentIndex(-1);
    coluna->addWidget(chkTodos);
    coluna->addWidget(edtCombo);
    ControlEvents::Of(edtCombo).OnEnter = [this] { chkTodos->setChecked(false); };
    // Entering the box clears the selection, which brings Codigo back to the first item's code.
    ControlEvents::Of(chkTodos).OnEnter = [this] { edtCombo->setCurrentIndex(-1); };
}

bool FiltroItens::Ativo() const
{
    return !chkTodos->isChecked();
}

QString FiltroItens::Codigo() const
{
    // An index of -1 (nothing chosen) is raised to 0, giving the first item's code. An empty item
    // list gives an empty string.
    const int indice = std::max(0, edtCombo->currentIndex());
    return indice < m_itens.size() ? m_itens[indice].second : QString();
}

QString FiltroItens::Texto() const
{
    return edtCombo->currentText();
}

QString FiltroItens::Peca() const
{
    return Ativo() ? m_rotulo + Texto() : QString();
}

// ---- FiltroTexto ----

FiltroTexto::FiltroTexto(QWidget *parent, const QString &titulo, const QString &nomeCaixa, const QString &nomeEdit,
                         const QString &rotuloPeca, const QString &legendaTodos)
    : QGroupBox(titulo, parent), m_rotulo(rotuloPeca)
{
    // The group's name is built from the edit's name as in FiltroPar.
    setObjectName(QStringLiteral("grp") + nomeEdit.mid(3));
    auto *coluna = colunaFiltro(this);
    chkTodos = caixaTodosFiltro(this, nomeCaixa, legendaTodos);
    edtTexto = new QLineEdit(this);
    edtTexto->setObjectName(nomeEdit);
    coluna->addWidget(chkTodos);
    coluna->addWidget(edtTexto);
    // Entering the box does not clear the text.
    ControlEvents::Of(edtTexto).OnEnter = [this] { chkTodos->setChecked(false); };
}

bool FiltroTexto::Ativo() const
{
    return !chkTodos->isChecked();
}

QString FiltroTexto::Texto() const
{
    return edtTexto->text();
}

QString FiltroTexto::Peca() const
{
    return Ativo() ? m_rotulo + Texto() : QString();
}

// ---- FiltroMultiplo ----

FiltroMultiplo::FiltroMultiplo(QGroupBox *grupo, const QString &nomeCaixa, const QString &nomeLista, Dataset &lista,
                               const QString &campoTexto, bool carregarAoMarcar)
    : QObject(grupo), m_lista(lista), m_campoTexto(campoTexto), m_entidade(grupo->title().trimmed())
{
    // The box is created unticked, and the list stays hidden until it is ticked.
    chkMulti = new QCheckBox(QStringLiteral("Multiseleção"), grupo);
    chkMulti->setObjectName(nomeCaixa);
    lstItens = new CheckListBox(grupo);
    lstItens->setObjectName(nomeLista);
    lstItens->setVisible(false);
    lstItens->setMinimumHeight(90);
    // The group's existing layout is reused; otherwise a new column layout is made.
    QLayout *layout = grupo->layout() ? grupo->layout() : colunaFiltro(grupo);
    layout->addWidget(chkMulti);
    layout->addWidget(lstItens);
    // When loading is not deferred, the list is filled at once, and ticking the box later only
    // shows it.
    if (!carregarAoMarcar)
        Carregar();
    // When loading is deferred, every tick reloads the list from the dataset, which clears earlier
    // ticks.
    connect(chkMulti, &QCheckBox::toggled, this, [this, carregarAoMarcar](bool marcado) {
        if (marcado && carregarAoMarcar)
            Carregar();
        lstItens->setVisible(marcado);
    });
}

bool FiltroMultiplo::Ativo() const
{
    return chkMulti->isChecked();
}

void FiltroMultiplo::Carregar()
{
    // An already open list is read as it stands, without a refresh.
    if (!m_lista.Active())
        m_lista.Open();
    QStringList textos;
    // The walk moves the dataset's cursor and leaves it at the end.
    for (m_lista.First(); !m_lista.Eof(); m_lista.Next())
        textos << m_lista.FieldByName(m_campoTexto).AsString();
    lstItens->SetItems(textos);
}

QVariantList FiltroMultiplo::Marcados(const QString &campo) const
{
    QVariantList valores;
    // Although the method is const, it moves the dataset's cursor. The check-list row is RecNo() -
    // 1 because RecNo counts from 1, which assumes the list still matches the dataset's records in
    // order.
    for (m_lista.First(); !m_lista.Eof(); m_lista.Next()) {
        if (lstItens->Checked(m_lista.RecNo() - 1))
            valores << m_lista.FieldByName(campo).Value();
    }
    // With nothing ticked, the warning names the group's trimmed title, and Abort() is called.
    if (valores.isEmpty()) {
        Dialogs().Warning(QStringLiteral("Marque ao menos um item da lista de %1.").arg(m_entidade));
        Abort();
    }
    return valores;
}

// ---- FiltroPeriodo ----

FiltroPeriodo::FiltroPeriodo(QWidget *parent, const QString &titulo) : QGroupBox(titulo, parent)
{
    setObjectName(QStringLiteral("grpPeriodo"));
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(6, 4, 6, 4);
    edtDataInicial = new DBDateEdit(this);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal = new DBDateEdit(this);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    // The same minimum width is given to both pickers.
    for (DBDateEdit *data : {edtDataInicial, edtDataFinal})
        data->setMinimumWidth(100);
    linha->addWidget(edtDataInicial);
    linha->addWidget(new QLabel(QStringLiteral("até"), this));
    linha->addWidget(edtDataFinal);
}

QDate FiltroPeriodo::Inicio() const
{
    const std::optional<TDateTime> data = edtDataInicial->Date();
    // An empty picker gives a null QDate.
    return data ? data->toQDate() : QDate();
}

QDate FiltroPeriodo::Fim() const
{
    const std::optional<TDateTime> data = edtDataFinal->Date();
    return data ? data->toQDate() : QDate();
}

void FiltroPeriodo::Definir(const QDate &inicio, const QDate &fim)
{
    // An invalid date clears its picker.
    edtDataInicial->SetDate(inicio.isValid() ? std::optional(TDateTime::fromQDate(inicio)) : std::nullopt);
    edtDataFinal->SetDate(fim.isValid() ? std::optional(TDateTime::fromQDate(fim)) : std::nullopt);
}

QString FiltroPeriodo::Texto(const QString &prefixo) const
{
    // Empty pickers give "Período:  a ".
    return prefixo + textoDataFiltro(edtDataInicial) + QStringLiteral(" a ") + textoDataFiltro(edtDataFinal);
}

// `inicial` is the index of the item chosen at start, and `colunas` is how many columns the items
// are laid out in.
DBRadioGroup *NovoGrupoOpcoes(QWidget *parent, const QString &nome, const QString &titulo, const QStringList &itens,
                              int inicial, int colunas)
{
    auto *grupo = new DBRadioGroup(titulo, parent);
    grupo->setObjectName(nome);
    grupo->SetItems(itens);
    grupo->SetColumns(colunas);
    grupo->SetItemIndex(inicial);
    return grupo;
}
