/*
 * Shows the financial module's chart of accounts in a read-only grid, with incremental searches,
 * selection menus and tools, and hands adding and modifying to the modal editor. The grid, the
 * searches and every tool work on the one shared query tblPlanoContas, so the selection chosen in
 * the menus decides what the searches find and what is exported, deleted and re-posted.
 * EstadoAnterior captures the query's selection and the module mode before the constructor
 * switches the mode to "P". It puts them back when FormClose releases it or, failing that, when
 * the window is destroyed. Tools that walk the rows keep the current row by bookmark and suspend
 * the bound controls while they move.
 */
#include "forms/registrations/ucadPlanoContas.h"

#include "core/ArquivoTexto.h"
#include "core/udtmSistema.h"
#include "data/financeiro/PlanoContasFerramentas.h"
#include "data/financeiro/udtmQuistavell.h"
#include "core/JanelasCadastro.h"
#include "forms/registrations/RelacaoPlanoContas.h"
#include "forms/registrations/ucadPlanoContasEditar.h"
#include "platform/base/Exception.h"
#include "platform/db/MemTable.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/IncrementalSearch.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Every member here reads and changes this one query of the financial data module, the same one
// the editor binds to.
Query &planoContas()
{
    return dtmQuistavell()->tblPlanoContas;
}

} // namespace

// What the window changes in the financial module, put back once when it
// closes (or is destroyed without closing).
class TcadPlanoContas::EstadoAnterior {
public:
    // Built in the window's initialiser list, before the constructor body sets the mode to "P", so
    // m_modo holds the mode the module had before the window opened.
    EstadoAnterior()
        : m_plano(planoContas()),
          m_modo(dtmQuistavell()->ModoPlanoContas)
    {
    }
    // With no financial data module left, only Esquecer is called on the saved selection and
    // nothing else is touched; otherwise the mode is restored and the filter set by the account
    // check is dropped. m_plano is destroyed after this body, so whatever it does to the query
    // comes after these two steps.
    ~EstadoAnterior()
    {
        TdtmQuistavell *quistavell = dtmQuistavell();
        if (!quistavell) {
            m_plano.Esquecer();
            return;
        }
        quistavell->ModoPlanoContas = m_modo;
        planoContas().SetFiltered(false);
    }
    // Not copyable, so the saved state has one owner and is put back by one destructor only.
    EstadoAnterior(const EstadoAnterior &) = delete;
    EstadoAnterior &operator=(const EstadoAnterior &) = delete;

private:
    SelecaoTemporaria m_plano;
    QString m_modo;
};

TcadPlanoContas::TcadPlanoContas(QWidget *owner)
    : TmstLista(u"cadPlanoContas"_s, owner), m_anterior(std::make_unique<EstadoAnterior>())
{
    setWindowTitle(u"Plano de Contas"_s);
    TdtmSistema *sistema = dtmSistema();
    TdtmQuistavell *quistavell = dtmQuistavell();
    // Set only after m_anterior, built in the initialiser list, has already saved the previous
    // mode.
    quistavell->ModoPlanoContas = u"P"_s;
    AbrirUsuarios();
    AbrirDatasets({&sistema->tblEmpresa, &sistema->tblRelatorios, &quistavell->tblConfiguracao,
                   &quistavell->tblContasBancarias, &quistavell->tblContasCaixa, &quistavell->tblPlanoContas});

    // The grid and the three searches follow this source, so they all show the current contents of
    // the shared query.
    dtsDB->SetDataSet(&planoContas());
    grdLista->AddColumn(u"CD_CLASSIFICACAO"_s, 20, u"Classificação"_s);
    grdLista->AddColumn(u"TX_TITULO"_s, 50, u"Título"_s);
    grdLista->AddColumn(u"CD_PLANOCONTA"_s, 15, u"Código Reduzido"_s);
    ColunaSituacao(grdLista);
    // Read-only: changes go only through the editor opened by Novo, Modificar or a double click.
    grdLista->SetReadOnly(true);
    // A row is bold when its TP_CONTA is "S", the synthetic accounts; analytic "A" rows stay
    // plain.
    grdLista->OnCalcCellColors = [this](int linha, const QString &, DBGrid::CellColors &cores) {
        cores.bold = grdLista->RowValue(linha, u"TP_CONTA"_s).toString() == u"S";
    };
    // A double click on an empty list does nothing; otherwise it goes the same way as the
    // Modificar button.
    grdLista->OnDblClick = [this] {
        if (!planoContas().IsEmpty())
            btnModificar->click();
    };

    montarMenus();
    montarProcuras();
    resize(820, 520);
}

// Defined here, where EstadoAnterior is a complete type, because std::unique_ptr needs the full
// type to delete it.
TcadPlanoContas::~TcadPlanoContas() = default;

QString TcadPlanoContas::ContaSistemaText()
{
    return u"Esta conta é de uso do sistema e não pode ser apagada."_s;
}

// item adds an action whose click, if given, runs inside RunEvent. selecao adds a checkable action
// to m_selecoes, which QActionGroup makes exclusive by default, so checking one selection unchecks
// the one before; its click calls Selecionar with its own enum value.
void TcadPlanoContas::montarMenus()
{
    mnuPrincipal = new QMenuBar(this);
    mnuPrincipal->setObjectName(u"mnuPrincipal"_s);
    m_selecoes = new QActionGroup(this);
    auto item = [this](QMenu *menu, const char16_t *nome, const char16_t *texto, std::function<void()> clique) {
        QAction *acao = menu->addAction(QString::fromUtf16(texto));
        acao->setObjectName(QString::fromUtf16(nome));
        // Selection items pass no handler here; their connection is made by selecao, so they are
        // not connected twice.
        if (clique)
            connect(acao, &QAction::triggered, this, [clique = std::move(clique)] { RunEvent(clique); });
        return acao;
    };
    auto selecao = [this, &item](QMenu *menu, const char16_t *nome, const char16_t *texto, SelecaoPlanoContas qual) {
        QAction *acao = item(menu, nome, texto, nullptr);
        acao->setCheckable(true);
        m_selecoes->addAction(acao);
        connect(acao, &QAction::triggered, this, [this, qual, acao] { RunEvent([&] { Selecionar(qual, acao); }); });
        return acao;
    };

    QMenu *selecionar = mnuPrincipal->addMenu(u"Selecionar"_s);
    selecionar->setObjectName(u"mnuSelecionar"_s);
    mnuAtivos = selecao(selecionar, u"mnuAtivos", u"Ativos", SelecaoPlanoContas::Ativas);
    mnuInativos = selecao(selecionar, u"mnuInativos", u"Inativos", SelecaoPlanoContas::Inativas);
    mnuContabeis = selecao(selecionar, u"mnuContabeis", u"Contábeis", SelecaoPlanoContas::Contabeis);
    mnuNaoContabeis = selecao(selecionar, u"mnuNaoContabeis", u"Não Contábeis", SelecaoPlanoContas::NaoContabeis);
    mnuSemCodigoReduzido = selecao(selecionar, u"mnuSemCodigoReduzido", u"Sem Código Reduzido",
                                   SelecaoPlanoContas::SemCodigoReduzido);

    QMenu *grupos = mnuPrincipal->addMenu(u"Selecionar Grupos"_s);
    grupos->setObjectName(u"mnuSelecionarGrupos"_s);
    mnuGrupoAtivo = selecao(grupos, u"mnuGrupoAtivo", u"Ativo", SelecaoPlanoContas::GrupoAtivo);
    mnuGrupoPassivo = selecao(grupos, u"mnuGrupoPassivo", u"Passivo", SelecaoPlanoContas::GrupoPassivo);
    mnuGrupoReceitas = selecao(grupos, u"mnuGrupoReceitas", u"Receitas", SelecaoPlanoContas::GrupoReceitas);
    mnuGrupoDespesas = selecao(grupos, u"mnuGrupoDespesas", u"Despesas", SelecaoPlanoContas::GrupoDespesas);
    // "Todos": the whole chart again, unfiltered.
    mnuGrupoTodos = selecao(grupos, u"mnuGrupoTodos", u"Todos", SelecaoPlanoContas::Todas);

    QMenu *impressao = mnuPrincipal->addMenu(u"Impressão"_s);
    impressao->setObjectName(u"mnuImpressao"_s);
    mnuRelacaoPlanoContas = item(impressao, u"mnuRelacaoPlanoContas", u"Relação de Plano de Contas",
                                 [this] { mnuRelacaoPlanoContasClick(); });

    QMenu *ferramentas = mnuPrincipal->addMenu(u"Ferramentas"_s);
    ferramentas->setObjectName(u"mnuFerramentas"_s);
    mnuVerificarContas = item(ferramentas, u"mnuVerificarContas", u"Verificar Contas de Cadastros",
                              [this] { mnuVerificarContasClick(); });
    mnuImportarPlanoContas = item(ferramentas, u"mnuImportarPlanoContas", u"Importar Plano de Contas",
                                  [this] { mnuImportarPlanoContasClick(); });
    mnuExportarPlanoContas = item(ferramentas, u"mnuExportarPlanoContas", u"Exportar Plano de Contas",
                                  [this] { mnuExportarPlanoContasClick(); });
    mnuApagarPlanoContas = item(ferramentas, u"mnuApagarPlanoContas", u"Apagar Plano de Contas",
                                [this] { mnuApagarPlanoContasClick(); });
    mnuReeditarPlanoContas = item(ferramentas, u"mnuReeditarPlanoContas", u"Reeditar Plano de Contas",
                                  [this] { mnuReeditarPlanoContasClick(); });
    // setMenuBar puts the bar at the top of the form's layout, above all its items.
    layout()->setMenuBar(mnuPrincipal);
}

// Each of the three boxes is tied to dtsDB with its own search field: reduced code, classification
// or title.
void TcadPlanoContas::montarProcuras()
{
    auto procura = [this](const char16_t *nome, const char16_t *campo) {
        auto *caixa = new IncrementalSearch(this);
        caixa->setObjectName(QString::fromUtf16(nome));
        caixa->SetDataSource(dtsDB);
        caixa->SetSearchField(QString::fromUtf16(campo));
        return caixa;
    };
    edtProcurarCodigo = procura(u"edtProcurarCodigo", u"CD_PLANOCONTA");
    edtProcurarClassificacao = procura(u"edtProcurarClassificacao", u"CD_CLASSIFICACAO");
    edtProcurarTitulo = procura(u"edtProcurarTitulo", u"TX_TITULO");
    auto *linha = new QHBoxLayout;
    for (auto [rotulo, caixa] : {std::pair{u"Código Reduzido"_s, edtProcurarCodigo},
                                 std::pair{u"Classificação"_s, edtProcurarClassificacao},
                                 std::pair{u"Título"_s, edtProcurarTitulo}}) {
        linha->addWidget(Rotulo(rotulo, caixa));
        // The title box gets stretch 2 and the others 1, so it takes twice their share of the
        // spare width.
        linha->addWidget(caixa, rotulo == u"Título" ? 2 : 1);
    }
    // Above the list, below the navigator.
    static_cast<QVBoxLayout *>(layout())->insertLayout(1, linha);
}

// The base close runs first; resetting m_anterior then restores the mode and the chart at once,
// and leaves the pointer empty so the destructor restores nothing a second time.
void TcadPlanoContas::FormClose()
{
    TmstLista::FormClose();
    m_anterior.reset();
}

void TcadPlanoContas::abrirEditor()
{
    (new TcadPlanoContasEditar(this))->ShowModal();
}

// The classification, type and origin of the current row are read before Insert, because after
// Insert the current row is the new one. Example: with account 1.2 of type "S" and origin "D"
// current, the new account opens in the editor with 1.2, "S" and "D" and no reduced code; on an
// empty chart those fields stay as Insert leaves them.
void TcadPlanoContas::btnNovoClick()
{
    Query &plano = planoContas();
    const bool temAtual = !plano.IsEmpty();
    const QVariant classificacao = temAtual ? plano.FieldByName(u"CD_CLASSIFICACAO"_s).Value() : QVariant();
    const QVariant tipo = temAtual ? plano.FieldByName(u"TP_CONTA"_s).Value() : QVariant();
    const QVariant origem = temAtual ? plano.FieldByName(u"TP_ORIGEM"_s).Value() : QVariant();
    plano.Insert();
    plano.FieldByName(u"CD_PLANOCONTA"_s).Clear();
    if (temAtual) {
        plano.FieldByName(u"CD_CLASSIFICACAO"_s).SetValue(classificacao);
        plano.FieldByName(u"TP_CONTA"_s).SetValue(tipo);
        plano.FieldByName(u"TP_ORIGEM"_s).SetValue(origem);
    }
    abrirEditor();
    // Reached after the modal editor returns, which posts the row on Confirmar and cancels it on
    // any other close.
    Abort();
}

// Puts the current row in edit before opening the editor, which binds to the same query; on an
// empty chart nothing opens.
void TcadPlanoContas::btnModificarClick()
{
    Query &plano = planoContas();
    if (!plano.IsEmpty()) {
        plano.Edit();
        abrirEditor();
    }
    Abort();
}

// Refuses three cases in order: an empty chart, a system account (TP_ACESSO "S") and an account
// ContaEmUso reports in use. The checks after each Abort read the current row, so they rely on
// Abort not returning; only an account passing all three reaches the base delete.
void TcadPlanoContas::btnApagarClick()
{
    Query &plano = planoContas();
    if (plano.IsEmpty())
        Abort();
    if (plano.FieldByName(u"TP_ACESSO"_s).AsString() == u"S") {
        Dialogs().Warning(ContaSistemaText());
        Abort();
    }
    if (ContaEmUso(plano.FieldByName(u"ID_PLANOCONTA"_s).AsInteger())) {
        Dialogs().Warning(DeleteRefusedText());
        Abort();
    }
    TmstLista::btnApagarClick();
}

// Closes the query before changing its statement and drops any filter left by the account check,
// so the new selection shows all its rows. item may be null, and then no menu item is checked.
void TcadPlanoContas::Selecionar(SelecaoPlanoContas selecao, QAction *item)
{
    Query &plano = planoContas();
    plano.Close();
    plano.SetFiltered(false);
    plano.SetSQL(SqlSelecaoPlanoContas(selecao));
    plano.Open();
    if (item)
        item->setChecked(true);
}

// Walks the rows now in the query, filter included, with the controls suspended so the grid does
// not follow each move, then returns to the row that was current if its bookmark is still valid.
// Example: with three rows shown and the second current, the result holds the three ids in order
// and the second row is current again.
QList<int> TcadPlanoContas::contasSelecionadas()
{
    Query &plano = planoContas();
    QList<int> ids;
    plano.DisableControls();
    const Bookmark atual = plano.GetBookmark();
    for (plano.First(); !plano.Eof(); plano.Next())
        ids << plano.FieldByName(u"ID_PLANOCONTA"_s).AsInteger();
    if (plano.BookmarkValid(atual))
        plano.GotoBookmark(atual);
    plano.EnableControls();
    return ids;
}

void TcadPlanoContas::mnuRelacaoPlanoContasClick()
{
    VisualizarRelacaoPlanoContas(planoContas());
}

// Runs ApagarContasSemCadastro first and refreshes the chart whether or not it returned a refusal,
// then shows that refusal. The chart is then filtered to the rows whose classification equals the
// clients' account in the configuration; Selecionar later removes this filter.
void TcadPlanoContas::mnuVerificarContasClick()
{
    const std::optional<QString> recusa = ApagarContasSemCadastro();
    Query &plano = planoContas();
    plano.Refresh();
    if (recusa)
        Dialogs().Warning(*recusa);
    const QString clientes = dtmQuistavell()->tblConfiguracao.FieldByName(u"CD_CONTA_CLIENTES"_s).AsString();
    QString literal = clientes;
    // Single quotes are doubled so the value stays one literal inside the filter: a configured
    // value of 1'2 gives CD_CLASSIFICACAO = '1''2'.
    literal.replace(u"'"_s, u"''"_s);
    plano.SetFilter(u"CD_CLASSIFICACAO = '%1'"_s.arg(literal));
    plano.SetFiltered(true);
}

// Returns at once when no file is chosen.
void TcadPlanoContas::mnuImportarPlanoContasClick()
{
    const QString arquivo = EscolherArquivoTexto(u"Importar Plano de Contas"_s);
    if (arquivo.isEmpty())
        return;
    Query &plano = planoContas();
    // importadas gets the file's columns from ColunasArquivoPlanoContas; existentes is one object
    // shared across every row of the import.
    MemTable importadas;
    ColunasArquivoPlanoContas(importadas);
    ContasExistentes existentes;
    int ignoradas = 0;
    // The callback runs for each imported row. A row ImportarContaDoArquivo does not add counts as
    // skipped only when it has a classification, so rows with a blank one are never counted. The
    // text returned joins classification and title, as "1.1 - Caixa".
    ImportarArquivoTexto(importadas, arquivo, dtmSistema()->IBODatabase, u"Importação do Plano de Contas"_s,
                         u"Importando Plano de Contas"_s, [&] {
                             const QString classificacao = importadas.FieldByName(u"CD_CLASSIFICACAO"_s).AsString();
                             if (!ImportarContaDoArquivo(plano, importadas, existentes) && !classificacao.isEmpty())
                                 ++ignoradas;
                             return classificacao + u" - "_s + importadas.FieldByName(u"TX_TITULO"_s).AsString();
                         }, this);
    // Refreshed after the import so the new accounts appear; the count message follows only when
    // at least one row was skipped, e.g. "3 conta(s) ...".
    plano.Refresh();
    if (ignoradas > 0)
        Dialogs().Information(u"%1 conta(s) já existente(s) no plano de contas não foi(ram) importada(s)."_s.arg(
            ignoradas));
}

// Copies every row of the current selection, filter included, into an in-memory table with the
// file's columns, restores the current row, and only then writes that table out. Accounts outside
// the selection on show are not exported.
void TcadPlanoContas::mnuExportarPlanoContasClick()
{
    Query &plano = planoContas();
    MemTable exportadas;
    ColunasArquivoPlanoContas(exportadas);
    exportadas.Open();
    plano.DisableControls();
    const Bookmark atual = plano.GetBookmark();
    for (plano.First(); !plano.Eof(); plano.Next())
        AcrescentarContaAoArquivo(exportadas, plano);
    if (plano.BookmarkValid(atual))
        plano.GotoBookmark(atual);
    plano.EnableControls();
    ExportarArquivoTexto(exportadas, u"Exportar Plano de Contas"_s);
}

void TcadPlanoContas::mnuApagarPlanoContasClick()
{
    // Nothing is deleted unless the user confirms.
    if (!Dialogs().Question(u"Todas as contas selecionadas serão apagadas. Confirma?"_s))
        return;
    // Deletes the ids of every row on show; the chart is refreshed before any refusal text
    // appears, whether or not some accounts were refused.
    const std::optional<QString> recusa = ApagarContas(contasSelecionadas(), true);
    planoContas().Refresh();
    if (recusa)
        Dialogs().Warning(*recusa);
}

// Passes the ids of the rows on show, in their order, along with the query.
void TcadPlanoContas::mnuReeditarPlanoContasClick()
{
    ReeditarContas(planoContas(), contasSelecionadas());
}
