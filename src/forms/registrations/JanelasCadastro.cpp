/*
 * Helpers the registration windows share: fixed pick lists, grid column setups, dataset opening,
 * data-aware controls named and bound in one call, a picker layout and a scoped client-side
 * filter. Each control factory does its control-specific setup first, then hands the control to
 * vinculado to be named and bound. DatasetsAbertos keeps state by recording what it opened, so
 * that Fechar closes only those datasets. FiltroTemporario saves the dataset's filter when it is
 * built and restores it in its destructor.
 */
#include "forms/registrations/JanelasCadastro.h"

#include "core/udtmSistema.h"
#include "fiscal/dfe/fscEstados.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

QStringList LegendasSituacao()
{
    // Kept in the same order as ValoresSituacao: caption i stores value i.
    return {u"Ativo"_s, u"Inativo"_s};
}

QStringList ValoresSituacao()
{
    return {u"A"_s, u"I"_s};
}

QStringList SiglasEstados()
{
    QStringList siglas;
    // One abbreviation for each entry of EstadosUF, in that order, read as Latin-1 text.
    for (const TEstadoUF &estado : EstadosUF())
        siglas << QString::fromLatin1(estado.sigla);
    return siglas;
}

void ColunaSituacao(DBGrid *grid, const QString &campo, int largura, const QString &titulo)
{
    grid->AddColumn(campo, largura, titulo);
    // The pick list pairs the captions with the values, so the grid shows "Ativo" while the field
    // holds "A".
    grid->SetPickList(campo, LegendasSituacao(), ValoresSituacao());
}

void ColunasMarcadas(DBGrid *grid, std::initializer_list<ColunaMarcada> colunas)
{
    for (const ColunaMarcada &coluna : colunas) {
        // The width is the title's length, but at least 4: "Ok" gets 4, "Ativo" gets 5.
        grid->AddColumn(coluna.campo, std::max(4, int(coluna.titulo.size())), coluna.titulo);
        grid->SetCheckBoxEditor(coluna.campo, u"S"_s, u"N"_s);
    }
}

void AbrirDatasets(std::initializer_list<Dataset *> datasets)
{
    // Nothing records which datasets were opened here; DatasetsAbertos is the variant that does.
    for (Dataset *dataset : datasets)
        if (!dataset->Active())
            dataset->Open();
}

void DatasetsAbertos::Abrir(std::initializer_list<Dataset *> datasets)
{
    for (Dataset *dataset : datasets) {
        // A dataset that is already open is not recorded, so Fechar leaves it open. A dataset
        // listed twice is recorded once, because it is already active the second time.
        if (dataset->Active())
            continue;
        dataset->Open();
        m_abertos.push_back(dataset);
    }
}

void DatasetsAbertos::Fechar()
{
    // Details first: closing a master would close them anyway.
    for (auto it = m_abertos.rbegin(); it != m_abertos.rend(); ++it)
        (*it)->Close();
    // After clearing, a second Fechar closes nothing and a later Abrir records anew.
    m_abertos.clear();
}

void AbrirUsuarios()
{
    AbrirDatasets({&dtmSistema()->tblUsuarios});
}

QLabel *Rotulo(const QString &texto, QWidget *controle)
{
    // The label is created on the control's parent widget, so the control should have its parent
    // before this call. The buddy makes the label's mnemonic focus the control.
    auto *rotulo = new QLabel(texto, controle->parentWidget());
    rotulo->setBuddy(controle);
    return rotulo;
}

namespace {

template <class Controle>
Controle *vinculado(Controle *controle, const QString &nome, DataSource *fonte, const QString &campo)
{
    // The control is named before it is bound and then returned, so each factory can hand it back
    // in one expression.
    controle->setObjectName(nome);
    controle->Bind(fonte, campo);
    return controle;
}

} // namespace

DBEdit *NovoEdit(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campo)
{
    return vinculado(new DBEdit(pai), nome, fonte, campo);
}

DBMemo *NovoMemo(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campo)
{
    return vinculado(new DBMemo(pai), nome, fonte, campo);
}

DBCheckBox *NovoCheck(QWidget *pai, const QString &nome, const QString &legenda, DataSource *fonte,
                      const QString &campo, const QString &marcado, const QString &desmarcado)
{
    auto *check = new DBCheckBox(legenda, pai);
    // The checked and unchecked values are set before the control is bound to the field.
    check->SetValues(marcado, desmarcado);
    return vinculado(check, nome, fonte, campo);
}

DBComboBox *NovoCombo(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campo,
                      const QStringList &legendas, const QStringList &valores)
{
    auto *combo = new DBComboBox(pai);
    combo->SetItems(legendas, valores);
    return vinculado(combo, nome, fonte, campo);
}

DBLookupCombo *NovoLookup(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campo, Dataset *lista,
                          const QString &chave, const QString &exibido)
{
    auto *combo = new DBLookupCombo(pai);
    combo->SetLookup(lista, chave, exibido);
    return vinculado(combo, nome, fonte, campo);
}

PartesEscolha MontarEscolha(QDialog *janela, QWidget *area, Dataset *dataset, const QString &nomeAceitar,
                            const QString &textoAceitar, const QString &nomeRecusar, const QString &textoRecusar)
{
    PartesEscolha partes;
    partes.grade = new DBGrid(area);
    partes.grade->setObjectName(u"grdLista"_s);
    partes.grade->SetDataSet(dataset);
    partes.grade->SetReadOnly(true);
    partes.grade->SetRowSelect(true);
    // A double click on the grid accepts the dialog, just like the first button.
    partes.grade->OnDblClick = [janela] { janela->accept(); };
    partes.aceitar = new QPushButton(textoAceitar, area);
    partes.aceitar->setObjectName(nomeAceitar);
    partes.recusar = new QPushButton(textoRecusar, area);
    partes.recusar->setObjectName(nomeRecusar);
    QObject::connect(partes.aceitar, &QPushButton::clicked, janela, &QDialog::accept);
    QObject::connect(partes.recusar, &QPushButton::clicked, janela, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(partes.aceitar);
    botoes->addWidget(partes.recusar);
    // The layout is installed on `area`. The grid takes the spare height (stretch 1), and the
    // buttons sit at the right below it.
    auto *layout = new QVBoxLayout(area);
    layout->addWidget(partes.grade, 1);
    layout->addLayout(botoes);
    return partes;
}

FiltroTemporario::FiltroTemporario(Dataset &dataset, const QString &filtro, const QString &chave)
    : m_dataset(dataset), m_chave(chave), m_filtroAnterior(dataset.Filter()), m_filtradoAntes(dataset.Filtered())
{
    m_dataset.SetFilter(filtro);
    m_dataset.SetFiltered(true);
}

FiltroTemporario::~FiltroTemporario()
{
    // If the dataset was closed meanwhile, nothing is restored.
    if (!m_dataset.Active())
        return;
    // The current row's key is read while the temporary filter still applies. An empty view leaves
    // no row to find again.
    const QVariant escolhido = m_dataset.IsEmpty() ? QVariant() : m_dataset.FieldByName(m_chave).Value();
    // Filtering is switched off before the old text goes back, and then restored to its earlier
    // state. That way the old filter only applies again if it was on before.
    m_dataset.SetFiltered(false);
    m_dataset.SetFilter(m_filtroAnterior);
    m_dataset.SetFiltered(m_filtradoAntes);
    // Locate looks for the chosen key in the restored view.
    if (escolhido.isValid())
        m_dataset.Locate(m_chave, escolhido);
}
