/*
 * Builders and helpers that registration windows use to make their data-aware controls, lookup
 * combos, grids with navigators, picker dialogs, button rows and labelled page layouts, and to
 * open shared datasets and later put them back. Most builders create a widget on a parent, give it
 * the object name passed in, bind it to a data source and field, and return it for the window to
 * place. The lookup builders resolve a lookup field declared on a dataset into its key field, list
 * dataset, list key and shown field, and throw when no such field exists. DatasetsAbertos,
 * FiltroTemporario and SelecaoTemporaria record a dataset's state when they start and restore it
 * on Fechar or destruction, so they must be made before the window changes that dataset.
 * LinhasPagina fills a grid layout one row at a time and gives the spare height to the row after
 * the last when destroyed.
 */
#include "core/JanelasCadastro.h"

#include "core/udtmSistema.h"
#include "platform/base/fscEstados.h"
#include "platform/base/Exception.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/net/PostalCodeClient.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/EventErrors.h"

#include <QApplication>
#include <QDialog>
#include <QDoubleValidator>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

// Paired by position with ValoresSituacao ("Ativo" stores "A", "Inativo" stores "I"), so both
// lists must keep the same length and order; they are always passed side by side.
QStringList LegendasSituacao()
{
    return {u"Ativo"_s, u"Inativo"_s};
}

QStringList ValoresSituacao()
{
    return {u"A"_s, u"I"_s};
}

// Follows the order of EstadosUF; each narrow sigla is converted with fromLatin1.
QStringList SiglasEstados()
{
    QStringList siglas;
    for (const TEstadoUF &estado : EstadosUF())
        siglas << QString::fromLatin1(estado.sigla);
    return siglas;
}

// Adds the column, then attaches the Ativo/Inativo captions storing A/I to it.
void ColunaSituacao(DBGrid *grid, const QString &campo, int largura, const QString &titulo)
{
    grid->AddColumn(campo, largura, titulo);
    grid->SetPickList(campo, LegendasSituacao(), ValoresSituacao());
}

// The grid column holds `campo`; the combo returned by SetLookupList is what lists `lista` by
// `chave` and shows `exibido`.
DBLookupCombo *ColunaLookup(DBGrid *grid, const QString &campo, int largura, const QString &titulo, Dataset *lista,
                            const QString &chave, const QString &exibido)
{
    grid->AddColumn(campo, largura, titulo);
    return grid->SetLookupList(campo, lista, chave, exibido);
}

namespace {

// The lookup field `nome` of `dataset`, as the data module declared it.
const Field &campoDeLookupDeclarado(const Dataset *dataset, const QString &nome)
{
    // A null dataset, a missing field and a field of another kind all end in the same exception
    // naming `nome`; the reference returned lives as long as the dataset's fields.
    const Field *campo = dataset ? dataset->FindField(nome) : nullptr;
    if (!campo || campo->Kind() != FieldKind::Lookup)
        throw Exception(u"O campo de pesquisa %1 não foi declarado."_s.arg(nome));
    return *campo;
}

} // namespace

DBLookupCombo *ColunaLookup(DBGrid *grid, const QString &campoLookup, int largura, const QString &titulo)
{
    // The column is put on the lookup's key field, not on the lookup field itself: for TX_CLASSE
    // it holds ID_CLASSE and the combo shows the field's result column.
    const Field &campo = campoDeLookupDeclarado(grid->DataSet(), campoLookup);
    return ColunaLookup(grid, campo.LookupKeyFields(), largura, titulo, campo.LookupDataSet(), campo.LookupListKeyFields(),
                 campo.LookupResultField());
}

DBLookupCombo *ColunaLookup(DBGrid *grid, const QString &campoLookup, int largura, const QString &titulo,
                            const ListaRestrita &restrita)
{
    // Only the listed rows change; the stored field still comes from the declared lookup, so
    // `restrita.chave` must hold values of that key.
    const Field &campo = campoDeLookupDeclarado(grid->DataSet(), campoLookup);
    return ColunaLookup(grid, campo.LookupKeyFields(), largura, titulo, restrita.lista, restrita.chave,
                        restrita.exibido);
}

void ColunasMarcadas(DBGrid *grid, std::initializer_list<ColunaMarcada> colunas)
{
    for (const ColunaMarcada &coluna : colunas) {
        // Width is the title's length but never under 4: "Aprov." gives 6, "S" gives 4.
        grid->AddColumn(coluna.campo, std::max(4, int(coluna.titulo.size())), coluna.titulo);
        grid->SetCheckBoxEditor(coluna.campo, u"S"_s, u"N"_s);
    }
}

void AbrirDatasets(std::initializer_list<Dataset *> datasets)
{
    // Open datasets are left untouched, so their rows and current position stay as any other
    // window sees them.
    for (Dataset *dataset : datasets)
        if (!dataset->Active())
            dataset->Open();
}

// Only datasets this call actually opened are recorded; one already open, or passed again after
// being opened, is skipped, so the list never holds a duplicate.
void DatasetsAbertos::Abrir(std::initializer_list<Dataset *> datasets)
{
    for (Dataset *dataset : datasets) {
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
    // Emptied so a second Fechar closes nothing, and a later Abrir starts a fresh record.
    m_abertos.clear();
}

void AbrirUsuarios()
{
    AbrirDatasets({&dtmSistema()->tblUsuarios});
}

void MostrarCadastro(DataSource *fonte, Dataset &dataset, std::initializer_list<Dataset *> listas)
{
    // The lists are opened before the main dataset, then the two-argument overload opens the users
    // and the dataset and binds it.
    AbrirDatasets(listas);
    MostrarCadastro(fonte, dataset);
}

void MostrarCadastro(DataSource *fonte, Dataset &dataset)
{
    // Users, then the dataset, and only then the data source is pointed at the opened dataset.
    AbrirUsuarios();
    AbrirDatasets({&dataset});
    fonte->SetDataSet(&dataset);
}

DataSource *NovaFonte(QObject *dono, const QString &nome, Dataset *dataset)
{
    auto *fonte = new DataSource(dono);
    fonte->setObjectName(nome);
    fonte->SetDataSet(dataset);
    return fonte;
}

QLabel *Rotulo(const QString &texto, QWidget *controle)
{
    // Parented to the control's own parent so both sit on the same widget; the buddy lets an "&"
    // mnemonic in `texto` move focus to the control.
    auto *rotulo = new QLabel(texto, controle->parentWidget());
    rotulo->setBuddy(controle);
    return rotulo;
}

CampoRotulado::CampoRotulado(const QString &texto, QWidget *controle)
    : rotulo(Rotulo(texto, controle)), controle(controle)
{
}

CampoRotulado::CampoRotulado(QLabel *rotulo, QWidget *controle) : rotulo(rotulo), controle(controle) {}

void LinhaRotulada(QGridLayout *grade, int linha, std::initializer_list<CampoRotulado> campos)
{
    int coluna = 0;
    // Each pair takes two columns: three pairs fill columns 0 to 5 of row `linha`.
    for (const CampoRotulado &campo : campos) {
        grade->addWidget(campo.rotulo, linha, coluna);
        grade->addWidget(campo.controle, linha, coluna + 1);
        coluna += 2;
    }
}

bool EmEdicao(const Dataset &dataset)
{
    // Any other state, including browsing, counts as not being edited.
    return dataset.State() == DatasetState::Edit || dataset.State() == DatasetState::Insert;
}

QGroupBox *NovoGrupo(QWidget *pai, const QString &nome, const QString &titulo)
{
    auto *grupo = new QGroupBox(titulo, pai);
    grupo->setObjectName(nome);
    return grupo;
}

DBGrid *NovaGrade(QWidget *pai, const QString &nome, Dataset *dataset)
{
    auto *grade = new DBGrid(pai);
    grade->setObjectName(nome);
    grade->SetDataSet(dataset);
    return grade;
}

void CaixaSomenteLeitura(QLineEdit *caixa, bool somenteLeitura)
{
    caixa->setReadOnly(somenteLeitura);
    // NoFocus is what makes Tab and Enter skip the box; turning read-only off gives it StrongFocus
    // again.
    caixa->setFocusPolicy(somenteLeitura ? Qt::NoFocus : Qt::StrongFocus);
    QPalette cores = caixa->palette();
    const QPalette padrao = QApplication::palette(caixa);
    // The Base colour is taken from the application palette, not the box's own, so turning
    // read-only off restores the standard colour even after an earlier greying.
    cores.setColor(QPalette::Base, padrao.color(somenteLeitura ? QPalette::Button : QPalette::Base));
    caixa->setPalette(cores);
}

void FonteFixa(QWidget *controle, const QString &familia)
{
    QFont fixa(familia);
    // The TypeWriter hint lets font matching fall back to a fixed-pitch family when `familia` is
    // missing.
    fixa.setStyleHint(QFont::TypeWriter);
    controle->setFont(fixa);
}

void PrepararCaixaNumero(QLineEdit *caixa, const QString &chave)
{
    // The data module's NumeracaoAutomatica for `chave` alone decides whether the box is locked.
    CaixaSomenteLeitura(caixa, dtmSistema()->NumeracaoAutomatica(chave));
}

QPushButton *NovoBotao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *botao = new QPushButton(texto, pai);
    botao->setObjectName(nome);
    return botao;
}

QWidget *ComBotao(QWidget *pai, QWidget *controle, QPushButton *botao)
{
    auto *celula = new QWidget(pai);
    auto *linha = new QHBoxLayout(celula);
    linha->setContentsMargins(0, 0, 0, 0);
    // Stretch factor 1 gives the control all spare width; the button gets only its own.
    linha->addWidget(controle, 1);
    // As wide as its caption: a "..." stays a small button beside the box.
    botao->setMaximumWidth(botao->fontMetrics().horizontalAdvance(botao->text()) + 24);
    linha->addWidget(botao);
    return celula;
}

QHBoxLayout *LinhaBotoes(std::initializer_list<QPushButton *> botoes)
{
    auto *linha = new QHBoxLayout;
    // The leading stretch takes the free space, pushing the buttons to the right in the order
    // given.
    linha->addStretch(1);
    for (QPushButton *botao : botoes)
        linha->addWidget(botao);
    return linha;
}

QPushButton *BotaoDaLista(QWidget *janela, const QString &nome, const QString &texto, std::function<void()> clique)
{
    QPushButton *botao = NovoBotao(janela, nome, texto);
    // Not auto-default, so Enter in the window does not press it.
    botao->setAutoDefault(false);
    OnClick(botao, std::move(clique));
    // Goes into the first horizontal layout findChild returns, at index 1, i.e. after the widget
    // at index 0; with no such layout the button is made but placed nowhere.
    if (auto *linha = janela->findChild<QHBoxLayout *>())
        linha->insertWidget(1, botao);
    return botao;
}

void DetalharLinha(Dataset &dataset, DataSource *fonte, const std::function<void()> &abrir)
{
    // An empty list opens nothing and starts no edit.
    if (dataset.IsEmpty())
        return;
    // Edit is started only when the source is not already editing, so a row in edit is not put
    // into edit again before `abrir` runs.
    if (!fonte->Editing())
        dataset.Edit();
    abrir();
}

namespace {

template <class Controle>
Controle *vinculado(Controle *controle, const QString &nome, DataSource *fonte, const QString &campo)
{
    // Names the control before binding it and returns the same pointer with its own type, so
    // callers keep the specific control class.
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

DBDateEdit *NovaData(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campo)
{
    return vinculado(new DBDateEdit(pai), nome, fonte, campo);
}

DBCheckBox *NovoCheck(QWidget *pai, const QString &nome, const QString &legenda, DataSource *fonte,
                      const QString &campo, const QString &marcado, const QString &desmarcado)
{
    auto *check = new DBCheckBox(legenda, pai);
    // The stored values are set before binding.
    check->SetValues(marcado, desmarcado);
    return vinculado(check, nome, fonte, campo);
}

DBComboBox *NovoCombo(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campo,
                      const QStringList &legendas, const QStringList &valores)
{
    auto *combo = new DBComboBox(pai);
    // Captions and stored values are given before the combo is bound to its field.
    combo->SetItems(legendas, valores);
    return vinculado(combo, nome, fonte, campo);
}

DBComboBox *NovaSituacao(QWidget *pai, DataSource *fonte, const QStringList &legendas, const QStringList &valores)
{
    DBComboBox *situacao = NovoCombo(pai, u"cmbSituacao"_s, fonte, u"TP_SITUACAO"_s, legendas, valores);
    situacao->setFocusPolicy(Qt::ClickFocus);
    return situacao;
}

DBLookupCombo *NovoLookup(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campo, Dataset *lista,
                          const QString &chave, const QString &exibido)
{
    auto *combo = new DBLookupCombo(pai);
    combo->SetLookup(lista, chave, exibido);
    return vinculado(combo, nome, fonte, campo);
}

DBLookupCombo *NovoLookup(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campoLookup)
{
    // Resolves the lookup on the source's current dataset, then the Field overload checks it again
    // in the field's own dataset.
    return NovoLookup(pai, nome, fonte, campoDeLookupDeclarado(fonte->DataSet(), campoLookup));
}

DBLookupCombo *NovoLookup(QWidget *pai, const QString &nome, DataSource *fonte, const Field &campoLookup)
{
    // Looking the field up by name in its own dataset makes a Field that is not a lookup throw;
    // the combo then stores the lookup's key fields.
    const Field &campo = campoDeLookupDeclarado(&campoLookup.DataSet(), campoLookup.FieldName());
    return NovoLookup(pai, nome, fonte, campo.LookupKeyFields(), campo.LookupDataSet(), campo.LookupListKeyFields(),
                      campo.LookupResultField());
}

DBLookupCombo *NovoLookup(QWidget *pai, const QString &nome, DataSource *fonte, const QString &campoLookup,
                          const ListaRestrita &restrita)
{
    const Field &campo = campoDeLookupDeclarado(fonte->DataSet(), campoLookup);
    return NovoLookup(pai, nome, fonte, campo.LookupKeyFields(), restrita.lista, restrita.chave, restrita.exibido);
}

DBLookupCombo *NovaEscolhaLookup(QWidget *pai, const QString &nome, const Field &campoLookup)
{
    const Field &campo = campoDeLookupDeclarado(&campoLookup.DataSet(), campoLookup.FieldName());
    // Null source and empty field name leave the combo bound to nothing; the chosen key is read
    // from the combo itself.
    return NovoLookup(pai, nome, nullptr, QString(), campo.LookupDataSet(), campo.LookupListKeyFields(),
                      campo.LookupResultField());
}

void NovosControlesEndereco(QWidget *pai, DataSource *fonte, const ControlesEndereco &controles)
{
    // The struct is const but its members are references, so each new control is written straight
    // into the window's own member.
    controles.endereco = NovoEdit(pai, u"edtEndereco"_s, fonte, u"TX_ENDERECO"_s);
    controles.bairro = NovoEdit(pai, u"edtBairro"_s, fonte, u"TX_BAIRRO"_s);
    controles.cidade = NovoEdit(pai, u"edtCidade"_s, fonte, u"TX_CIDADE"_s);
    // Abbreviations serve as both captions and stored values, so "SP" is shown and stored alike.
    controles.estado = NovoCombo(pai, u"cmbEstado"_s, fonte, u"TX_ESTADO"_s, SiglasEstados(), SiglasEstados());
    controles.cep = NovoEdit(pai, u"edtCEP"_s, fonte, u"TX_CEP"_s);
    controles.cep->setMaxLength(10);
}

void PreencherEndereco(Dataset &dataset, const PostalAddress &endereco)
{
    // All five fields are overwritten with whatever `endereco` carries, in this order.
    dataset.FieldByName(u"TX_CEP"_s).SetAsString(endereco.postalCode);
    dataset.FieldByName(u"TX_ENDERECO"_s).SetAsString(endereco.street);
    dataset.FieldByName(u"TX_BAIRRO"_s).SetAsString(endereco.district);
    dataset.FieldByName(u"TX_CIDADE"_s).SetAsString(endereco.city);
    dataset.FieldByName(u"TX_ESTADO"_s).SetAsString(endereco.state);
}

void AtenderBuscaCep(int &key, const std::function<void()> &buscar)
{
    if (key != Qt::Key_F2)
        return;
    // Zeroing the key consumes F2 so the control does not handle it further; every other key
    // passes through unchanged.
    key = 0;
    RunEvent(buscar);
}

PartesGrade MontarGradeNavegavel(QWidget *area, Dataset *dataset, const QString &nome,
                                 std::initializer_list<BotaoNavegador> botoes, Qt::Alignment alinhamento)
{
    PartesGrade partes;
    partes.grade = NovaGrade(area, u"grd"_s + nome, dataset);
    partes.navegador = new DBNavigator(area);
    partes.navegador->setObjectName(u"nav"_s + nome);
    // The navigator drives the grid's own data source, so both move on the same rows.
    partes.navegador->SetDataSource(partes.grade->GetDataSource());
    for (const BotaoNavegador &botao : botoes)
        partes.navegador->AddButton(botao.tipo, botao.nome, botao.texto);
    partes.navegador->DeleteQuestion = u"Deseja apagar este registro?"_s;
    auto *layout = new QVBoxLayout(area);
    // The grid takes the spare height (stretch 1); the navigator keeps its size under it.
    layout->addWidget(partes.grade, 1);
    layout->addWidget(partes.navegador, 0, alinhamento);
    return partes;
}

PartesGrade MontarGradeEditavel(QWidget *area, Dataset *dataset, const QString &nome, const QString &nomeNovo,
                                const QString &sufixo)
{
    // Button order is Insert, Post, Cancel, Delete; with `sufixo` "Contato" the names are
    // btnConfirmarContato, btnCancelarContato and btnApagarContato.
    return MontarGradeNavegavel(area, dataset, nome,
                                {{DBNavigator::Insert, nomeNovo, u"Adicionar"_s},
                                 {DBNavigator::Post, u"btnConfirmar"_s + sufixo, u"Confirmar"_s},
                                 {DBNavigator::Cancel, u"btnCancelar"_s + sufixo, u"Cancelar"_s},
                                 {DBNavigator::Delete, u"btnApagar"_s + sufixo, u"Apagar"_s}},
                                Qt::AlignLeft);
}

PartesEscolha MontarEscolha(QDialog *janela, QWidget *area, Dataset *dataset, const QString &nomeAceitar,
                            const QString &textoAceitar, const QString &nomeRecusar, const QString &textoRecusar)
{
    PartesEscolha partes;
    partes.grade = NovaGrade(area, u"grdLista"_s, dataset);
    // Read-only with whole-row selection, so the current row is the only thing the user changes.
    partes.grade->SetReadOnly(true);
    partes.grade->SetRowSelect(true);
    partes.grade->OnDblClick = [janela] { janela->accept(); };
    // As in any dialog: Enter on the list confirms the row, Esc gives up.
    ControlEvents::Of(partes.grade).OnKeyDown = [janela](int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Zeroing the key stops the grid from also acting on Enter or Esc after the dialog
            // closes.
            key = 0;
            janela->accept();
        } else if (key == Qt::Key_Escape) {
            key = 0;
            janela->reject();
        }
    };
    partes.aceitar = NovoBotao(area, nomeAceitar, textoAceitar);
    partes.recusar = NovoBotao(area, nomeRecusar, textoRecusar);
    // The dialog is the connection's context, so the connections end with it.
    QObject::connect(partes.aceitar, &QPushButton::clicked, janela, &QDialog::accept);
    QObject::connect(partes.recusar, &QPushButton::clicked, janela, &QDialog::reject);
    auto *layout = new QVBoxLayout(area);
    layout->addWidget(partes.grade, 1);
    layout->addLayout(LinhaBotoes({partes.aceitar, partes.recusar}));
    return partes;
}

// The previous filter text and filtered flag are captured before the new filter replaces them.
FiltroTemporario::FiltroTemporario(Dataset &dataset, const QString &filtro, const QString &chave)
    : m_dataset(dataset), m_chave(chave), m_filtroAnterior(dataset.Filter()), m_filtradoAntes(dataset.Filtered())
{
    m_dataset.SetFilter(filtro);
    m_dataset.SetFiltered(true);
}

FiltroTemporario::~FiltroTemporario()
{
    // A dataset closed in the meantime gets neither its filter nor its position back.
    if (!m_dataset.Active())
        return;
    // The chosen key is read while the filtered row is still current; an empty filtered set yields
    // an invalid value and no Locate below.
    const QVariant escolhido = m_dataset.IsEmpty() ? QVariant() : m_dataset.FieldByName(m_chave).Value();
    m_dataset.SetFiltered(false);
    m_dataset.SetFilter(m_filtroAnterior);
    m_dataset.SetFiltered(m_filtradoAntes);
    if (escolhido.isValid())
        m_dataset.Locate(m_chave, escolhido);
}

LinhasPagina::LinhasPagina(QWidget *pagina)
    : LinhasPagina(pagina, new QGridLayout(pagina))
{
}

LinhasPagina::LinhasPagina(QWidget *, QGridLayout *grade)
    : m_grade(grade)
{
    // Column 1, the controls', takes all spare width.
    m_grade->setColumnStretch(1, 1);
}

LinhasPagina::~LinhasPagina()
{
    // The row after the last added one takes the spare height: after three rows, row 3 stretches
    // and keeps rows 0 to 2 at the top.
    m_grade->setRowStretch(m_linha, 1);
}

void LinhasPagina::campo(const QString &legenda, QWidget *controle)
{
    m_grade->addWidget(Rotulo(legenda, controle), m_linha, 0);
    // Label in column 0, control in column 1, then the row counter moves on.
    m_grade->addWidget(controle, m_linha++, 1);
}

void LinhasPagina::inteira(QWidget *controle)
{
    // One row spanning both columns.
    m_grade->addWidget(controle, m_linha++, 0, 1, 2);
}

void OcuparPagina(QWidget *controle)
{
    // A vertical layout on the control's parent holding only the control, so it fills that page.
    auto *pagina = new QVBoxLayout(controle->parentWidget());
    pagina->addWidget(controle);
}

// SQL text and whether the query was open are taken here, so this must be made before the window
// changes the statement.
SelecaoTemporaria::SelecaoTemporaria(Query &dataset)
    : m_dataset(&dataset), m_sql(dataset.SQL()), m_aberto(dataset.Active())
{
}

SelecaoTemporaria::~SelecaoTemporaria()
{
    // After Esquecer the dataset is not touched at all.
    if (!m_dataset)
        return;
    // A pending edit or insert is cancelled before the statement is swapped back.
    if (EmEdicao(*m_dataset))
        m_dataset->Cancel();
    m_dataset->SetSQL(m_sql);
    // Reopened only when it was open at construction.
    if (m_aberto)
        m_dataset->Open();
}

PartesContatos MontarContatos(QWidget *pai, Dataset *contatos)
{
    QGroupBox *grupo = NovoGrupo(pai, u"grpContatos"_s, u" Contatos "_s);
    const PartesGrade partes = MontarGradeEditavel(grupo, contatos, u"Contatos"_s, u"btnNovoContato"_s, u"Contato"_s);
    partes.grade->SetColumns({{u"TX_NOME"_s, 22, u"Nome"_s},
                              {u"TX_SETOR"_s, 10, u"Setor"_s},
                              {u"TX_COMERCIAL"_s, 12, u"Comercial"_s},
                              {u"TX_CELULAR"_s, 12, u"Celular"_s},
                              {u"TX_EMAIL"_s, 22, u"E-mail"_s},
                              {u"DT_NASCIMENTO"_s, 10, u"Nascimento"_s}});
    return {grupo, partes};
}

QLineEdit *NovaCaixaDecimal(QWidget *pai, const QString &nome, double minimo, double maximo)
{
    auto *caixa = new QLineEdit(pai);
    caixa->setObjectName(nome);
    // Four decimals within [minimo, maximo]; the Brazilian locale makes the comma the decimal
    // separator and the dot the grouping one.
    auto *validador = new QDoubleValidator(minimo, maximo, 4, caixa);
    validador->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    caixa->setValidator(validador);
    return caixa;
}

std::optional<double> DecimalDigitado(const QLineEdit *caixa)
{
    QString texto = caixa->text().trimmed();
    // Blank text, or spaces only, counts as 0 rather than as no number.
    if (texto.isEmpty())
        return 0.0;
    texto.remove(u'.').replace(u',', u'.');
    bool numero = false;
    const double valor = texto.toDouble(&numero);
    if (!numero)
        return std::nullopt;
    return valor;
}

QWidget *NovaLinhaLetras(QWidget *pai, Dataset *dataset, const QString &campo)
{
    auto *linha = new QWidget(pai);
    linha->setObjectName(u"pnlLetras"_s);
    auto *botoes = new QHBoxLayout(linha);
    botoes->setContentsMargins(0, 0, 0, 0);
    botoes->setSpacing(1);
    // One button per letter from A to Z, 26 in all, named btnLetraA and on.
    for (char16_t letra = u'A'; letra <= u'Z'; ++letra) {
        const QString texto(QChar{letra});
        QPushButton *botao = NovoBotao(linha, u"btnLetra"_s + texto, texto);
        botao->setFixedWidth(26);
        // NoFocus so a click leaves focus where it was, on the grid for instance.
        botao->setFocusPolicy(Qt::NoFocus);
        OnClick(botao, [dataset, campo, texto] {
            // Only on an open dataset not in edit; a partial, case-insensitive Locate makes "M"
            // match a `campo` starting with "m" or "M".
            if (dataset->Active() && !EmEdicao(*dataset))
                dataset->Locate(campo, texto, LocateOption::CaseInsensitive | LocateOption::PartialKey);
        });
        botoes->addWidget(botao);
    }
    // The trailing stretch keeps the letters packed to the left.
    botoes->addStretch(1);
    return linha;
}
