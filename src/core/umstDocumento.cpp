/*
 * Document window built on the record window: dtsDB shows the Documento's header, a "P&rodutos"
 * page inserted at index 1 holds the items grid, a hidden code-reading panel and a column of
 * totals, and a print button stays hidden until printing is declared. A derived window configures
 * it through setters that store functions (printing, numbering, editing focus, line limit,
 * situation colours, modification check); the handlers, FormShow and dtsDBDataChange call those
 * functions later. The Documento does the confirming, deleting, product launching and
 * recalculating. The overridden Confirmar and Apagar handlers end with Abort, so the navigator's
 * own post and delete never run. A ResultadoDocumento names a control, which Focar brings to the
 * front and focuses.
 */
#include "core/umstDocumento.h"

#include "core/AberturaCadastros.h"
#include "core/CaixaLeituraCodigo.h"
#include "core/Documento.h"
#include "core/PaginaSelecaoDocumento.h"
#include "core/SelecaoFiltrada.h"
#include "core/udtmSistema.h"
#include "platform/base/Exception.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/FocusTracker.h"
#include "platform/ui/StatusBar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <memory>

TmstDocumento::TmstDocumento(const QString &name, Documento &documento, QWidget *parent)
    : TmstCadastro(name, parent),
      m_documento(documento)
{
    // From here on the base's Editing(), record count and close guards all act on the header
    // dataset.
    dtsDB->SetDataSet(&documento.Cabecalho());
    // The box a document is typed from takes the focus once "Adicionar" or
    // "Modificar" has put it in editing: its boxes take typing only then.
    navPrincipal->AfterAction = [this, base = navPrincipal->AfterAction](DBNavigator::Button botao, bool focoMudou) {
        // The base's AfterAction is captured by value before it is replaced. When no editing focus
        // is declared, or the function returns null, the record window's own first-field focusing
        // still runs.
        if ((botao == DBNavigator::Insert || botao == DBNavigator::Edit) && m_focoEdicao)
            if (QWidget *foco = m_focoEdicao()) {
                foco->setFocus();
                // Returning here skips the base, which would otherwise move the focus to the first
                // field again.
                return;
            }
        if (base)
            base(botao, focoMudou);
    };
    // Wide enough for an items grid's columns, within a 1366x768 screen.
    resize(1200, 680);

    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    // The button stays hidden until SetImpressao gives it something to print.
    btnImprimir->setVisible(false);
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    // Beside the navigator, in the row the base window put it in.
    if (auto *linha = qobject_cast<QHBoxLayout *>(layout()->itemAt(0)->layout()))
        linha->insertWidget(1, btnImprimir);

    // Inserting at index 1 puts "P&rodutos" between "&Cadastro" and "&Procurar".
    tsProdutos = pcClientes->InsertPage(1, QStringLiteral("tsProdutos"), QStringLiteral("P&rodutos"));
    auto *pagina = new QVBoxLayout(tsProdutos);
    pnlCodigo = new QWidget(tsProdutos);
    pnlCodigo->setObjectName(QStringLiteral("pnlCodigo"));
    m_codigo = new QHBoxLayout(pnlCodigo);
    m_codigo->setContentsMargins(0, 0, 0, 0);
    m_codigo->addStretch(1);
    // The code row stays hidden until SetCaixaCodigo puts a reading box in it.
    pnlCodigo->setVisible(false);
    pagina->addWidget(pnlCodigo);
    auto *itens = new QHBoxLayout;
    grdProdutos = new DBGrid(tsProdutos);
    grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
    // The grid is bound only when the document has an items dataset; otherwise it stays empty.
    if (Query *dataset = documento.ItensDataset())
        grdProdutos->SetDataSet(dataset);
    itens->addWidget(grdProdutos, 1);
    pnlTotais = new QWidget(tsProdutos);
    pnlTotais->setObjectName(QStringLiteral("pnlTotais"));
    m_totais = new QGridLayout(pnlTotais);
    m_totais->setContentsMargins(0, 0, 0, 0);
    // Row 0 starts with a stretch, and AdicionarTotal moves the stretch to the row below the last
    // total so that the totals pack at the top of the column.
    m_totais->setRowStretch(0, 1);
    itens->addWidget(pnlTotais);
    pagina->addLayout(itens, 1);
    // Each total the Documento declares gets a box; those marked recalcula make the document
    // recalculate when the user leaves the box.
    for (const TotalDocumento &total : documento.Totais()) {
        DBEdit *caixa = AdicionarTotal(total.caixa, total.campo, total.rotulo);
        if (total.recalcula)
            RecalcularAoSair(caixa, total.campo);
    }
}

TmstDocumento::~TmstDocumento() = default;

DBEdit *TmstDocumento::AdicionarTotal(const QString &nome, const QString &campo, const QString &rotulo)
{
    auto *caixa = new DBEdit(pnlTotais);
    caixa->setObjectName(nome);
    caixa->Bind(dtsDB, campo);
    caixa->setAlignment(Qt::AlignRight);
    // Worked example: with only the starting row, rowCount is 1, so the first total goes to row 1
    // and the stretch to row 2. The second total finds rowCount 3, goes to row 3, clears row 2's
    // stretch and stretches row 4.
    const int linha = m_totais->rowCount();
    m_totais->setRowStretch(linha - 1, 0);
    m_totais->addWidget(new QLabel(rotulo, pnlTotais), linha, 0);
    m_totais->addWidget(caixa, linha, 1);
    m_totais->setRowStretch(linha + 1, 1);
    return caixa;
}

DBEdit *TmstDocumento::Total(const QString &caixa) const
{
    // Only direct children of pnlTotais are searched, by object name; an unknown name gives null.
    return pnlTotais->findChild<DBEdit *>(caixa, Qt::FindDirectChildrenOnly);
}

void TmstDocumento::RecalcularAoSair(QWidget *caixa, const QString &campo)
{
    // The assignment replaces any earlier exit handler of that control.
    ControlEvents::Of(caixa).OnExit = [this, campo] { m_documento.RecalcularAoSair(campo); };
}

QMenu *TmstDocumento::Menu(const QString &titulo)
{
    // The menu bar is created on the first call and installed as the layout's menu bar; windows
    // without menus never get one.
    if (!mnuPrincipal) {
        mnuPrincipal = new QMenuBar(this);
        mnuPrincipal->setObjectName(QStringLiteral("mnuPrincipal"));
        layout()->setMenuBar(mnuPrincipal);
    }
    // A title already present returns its menu, so every item asked for under "Impressão" lands in
    // one menu.
    for (QAction *existente : mnuPrincipal->actions())
        if (existente->menu() && existente->text() == titulo)
            return existente->menu();
    return mnuPrincipal->addMenu(titulo);
}

QAction *TmstDocumento::ItemMenu(QMenu *menu, const QString &nome, const QString &texto, std::function<void()> acao)
{
    QAction *item = menu->addAction(texto);
    item->setObjectName(nome);
    connect(item, &QAction::triggered, this, [acao = std::move(acao)] { RunEvent(acao); });
    return item;
}

void TmstDocumento::ContarLinhas(std::function<int()> limite, int painel, QWidget *caixaCodigo)
{
    // ContarLinhas turns the counting on and stores the limit function, the status panel and the
    // box to disable; MostrarLinhas does nothing until it is called.
    m_limiteLinhas = std::move(limite);
    m_painelLinhas = painel;
    m_caixaLimitada = caixaCodigo;
    m_contaLinhas = true;
    // A second data source on the items makes every change of the items refresh the count and the
    // limit.
    auto *itens = new DataSource(this);
    itens->SetDataSet(m_documento.ItensDataset());
    itens->OnDataChange = [this] { MostrarLinhas(); };
}

bool TmstDocumento::LimiteLinhasAtingido() const
{
    Query *itens = m_documento.ItensDataset();
    // A limit of zero or less means no limit. With a limit of 30, 30 rows count as reached, which
    // disables the code box and stops the grid from inserting.
    const int limite = m_limiteLinhas ? m_limiteLinhas() : 0;
    return limite > 0 && itens && itens->Active() && itens->RecordCount() >= limite;
}

void TmstDocumento::MostrarLinhas()
{
    if (!m_contaLinhas)
        return;
    Query *itens = m_documento.ItensDataset();
    const bool cabe = !LimiteLinhasAtingido();
    if (m_caixaLimitada)
        m_caixaLimitada->setEnabled(cabe);
    grdProdutos->SetAllowInsert(cabe);
    // A closed or missing items dataset shows "Linhas: 0".
    stbStatus->SetPanelText(m_painelLinhas, QStringLiteral("Linhas: ")
                                                + QString::number(itens && itens->Active() ? itens->RecordCount() : 0));
}

void TmstDocumento::AplicarAoMudar(QWidget *caixa, const QString &campo, std::function<ResultadoDocumento()> aplicar)
{
    // The shared string lets the enter and exit handlers see the same value, taken when the box
    // gained the focus.
    auto aoEntrar = std::make_shared<QString>();
    ControlEvents::Of(caixa).OnEnter = [this, campo, aoEntrar] {
        *aoEntrar = m_documento.Cabecalho().FieldByName(campo).AsString();
    };
    ControlEvents::Of(caixa).OnExit = [this, campo, aoEntrar, aplicar = std::move(aplicar)] {
        // The function runs only while the document is being edited and the field changed:
        // entering with "A" and leaving with "A" does nothing. Its result's control is then
        // focused.
        if (m_documento.Editando() && m_documento.Cabecalho().FieldByName(campo).AsString() != *aoEntrar)
            Focar(aplicar());
    };
}

void TmstDocumento::BotoesItens(std::initializer_list<QPushButton *> botoes)
{
    // The row of item buttons is added below the grid and the totals.
    if (auto *pagina = qobject_cast<QVBoxLayout *>(tsProdutos->layout()))
        pagina->addLayout(LinhaBotoes(botoes));
}

TmstDocumento::ControlesFrete TmstDocumento::NovosControlesFrete(QWidget *pagina, const QStringList &pagadores,
                                                                const QStringList &letras)
{
    ControlesFrete controles{
        NovoLookup(pagina, QStringLiteral("cmbTransportadora"), dtsDB, QStringLiteral("TX_TRANSPORTADORA")),
        NovoEdit(pagina, QStringLiteral("edtValorFrete"), dtsDB, QStringLiteral("VL_FRETE")),
        NovoCombo(pagina, QStringLiteral("cmbFrete"), dtsDB, QStringLiteral("TP_FRETE"), pagadores, letras),
        NovoCombo(pagina, QStringLiteral("cmbTransporte"), dtsDB, QStringLiteral("TP_TRANSPORTE"),
                  {QStringLiteral("Rodoviário"), QStringLiteral("Aéreo"), QStringLiteral("Ferroviário"),
                   QStringLiteral("Marítimo")},
                  {QStringLiteral("R"), QStringLiteral("A"), QStringLiteral("F"), QStringLiteral("M")}),
        NovoEdit(pagina, QStringLiteral("edtContato"), dtsDB, QStringLiteral("TX_CONTATO"))};
    // Changing the freight value or the payer makes the document recalculate when the user leaves
    // the box.
    RecalcularAoSair(controles.valor);
    RecalcularAoSair(controles.frete);
    return controles;
}

void TmstDocumento::montarBotoesItens(QPushButton *detalhes, std::function<ResultadoDocumento()> preparar,
                                      std::function<void()> abrirComponentes,
                                      std::function<ResultadoDocumento()> apagar)
{
    QPushButton *produtos = BotaoCadastro(tsProdutos, QStringLiteral("btnProdutos"), QStringLiteral("&Produtos"),
                                          QStringLiteral("mnuCadProdutos"), true);
    QPushButton *componentes = NovoBotao(tsProdutos, QStringLiteral("btnComponentes"), QStringLiteral("Componentes"));
    // Componentes opens only after preparar reports success; a refusal opens nothing.
    OnClick(componentes, [preparar = std::move(preparar), abrir = std::move(abrirComponentes)] {
        if (preparar().Feito())
            abrir();
    });
    QPushButton *apagarItem =
        NovoBotao(tsProdutos, QStringLiteral("btnApagarProduto"), QStringLiteral("Apagar Produto"));
    // The result of the delete says which control to focus, if any.
    OnClick(apagarItem, [this, apagar = std::move(apagar)] { Focar(apagar()); });
    BotoesItens({detalhes, produtos, componentes, apagarItem});
}

void TmstDocumento::postarItem()
{
    if (Query *itens = m_documento.ItensDataset())
        itens->CheckBrowseMode();
}

QPushButton *TmstDocumento::botaoModal(QWidget *pai, const QString &nome, const QString &texto, bool reeditar,
                                       std::function<void()> abrir)
{
    QPushButton *botao = NovoBotao(pai, nome, texto);
    connect(botao, &QPushButton::clicked, this, [this, reeditar, abrir = std::move(abrir)] {
        RunEvent([this, reeditar, &abrir] {
            // Editing is read before the modal register opens, because the register can end the
            // header's edit.
            const bool editando = m_documento.Editando();
            abrir();
            Query &cabecalho = m_documento.Cabecalho();
            // The header goes back into edit only for a button made with reeditar, only when it
            // was editing before and is no longer, and only while the header still has a row.
            if (reeditar && editando && !m_documento.Editando() && cabecalho.Active() && !cabecalho.IsEmpty())
                cabecalho.Edit();
        });
    });
    return botao;
}

QPushButton *TmstDocumento::BotaoCadastro(QWidget *pai, const QString &nome, const QString &texto,
                                          const QString &cadastro, bool reeditar)
{
    return botaoModal(pai, nome, texto, reeditar, [this, cadastro] { AbrirCadastro(cadastro, this); });
}

QWidget *TmstDocumento::ComCadastro(QWidget *pai, QWidget *controle, const QString &nome, const QString &cadastro)
{
    // A "..." button beside the control opens the named register, without re-editing.
    return ComBotao(pai, controle, BotaoCadastro(pai, nome, QStringLiteral("..."), cadastro));
}

bool TmstDocumento::Selecionar(const SelecaoFiltrada &selecao)
{
    // Selecting is refused while editing. The first page is shown only when the selection found a
    // document.
    RefuseWhileEditing();
    const bool achou = selecao.Aplicar(m_documento.Cabecalho());
    if (achou)
        pcClientes->SetActivePageIndex(0);
    return achou;
}

void TmstDocumento::SetCaixaCodigo(QWidget *caixa)
{
    // The box is moved into the code panel and placed first in its row, and the panel becomes
    // visible.
    caixa->setParent(pnlCodigo);
    m_codigo->insertWidget(0, caixa);
    pnlCodigo->setVisible(true);
}

void TmstDocumento::ProdutoLido(int produto, double quantidade)
{
    m_documento.LancarProduto(produto, quantidade);
}

CaixaLeituraCodigo *TmstDocumento::CriarCaixaCodigo(const QString &nome,
                                                   std::function<std::optional<int>(const QString &)> procurar)
{
    auto *caixa = new CaixaLeituraCodigo(pnlCodigo);
    caixa->setObjectName(nome);
    caixa->Procurar = std::move(procurar);
    // A code read while the document is not being edited is ignored without a message.
    caixa->Encontrado = [this](int produto) {
        if (!m_documento.Editando())
            return;
        RunEvent([this, produto] { ProdutoLido(produto); });
    };
    SetCaixaCodigo(caixa);
    return caixa;
}

TmstDocumento::CaixasCodigo
TmstDocumento::CriarCaixaCodigo(const QString &nome, std::function<std::optional<int>(const QString &)> procurar,
                                const QString &nomeQuantidade,
                                std::function<ResultadoDocumento(int produto, const QString &quantidade)> lancar)
{
    // The single-box version is built first, then its Encontrado is replaced: a read code is no
    // longer launched at once, but waits for its quantity.
    m_caixaLeitura = CriarCaixaCodigo(nome, std::move(procurar));
    m_caixaLeitura->setPlaceholderText(QStringLiteral("Código"));
    m_quantidadeRapida = new QLineEdit(pnlCodigo);
    m_quantidadeRapida->setObjectName(nomeQuantidade);
    m_quantidadeRapida->setPlaceholderText(QStringLiteral("Quantidade"));
    m_quantidadeRapida->setMaximumWidth(90);
    m_codigo->addWidget(m_quantidadeRapida);
    m_lancarQuantidade = std::move(lancar);
    m_caixaLeitura->Encontrado = [this](int produto) {
        m_produtoLido = produto;
        m_quantidadeRapida->setFocus();
    };
    // A refused quantity keeps the focus in the box (the exit fails).
    ControlEvents::Of(m_quantidadeRapida).OnExit = [this] { LancarQuantidade(); };
    return {m_caixaLeitura, m_quantidadeRapida};
}

void TmstDocumento::LancarQuantidade()
{
    // With no product read or a blank quantity, nothing is launched and the focus leaves freely.
    if (!m_produtoLido || m_quantidadeRapida->text().trimmed().isEmpty())
        return;
    const ResultadoDocumento lancamento = m_lancarQuantidade(*m_produtoLido, m_quantidadeRapida->text());
    // A refusal focuses the control the result names, then aborts, so the exit fails and both
    // boxes keep what they hold.
    if (!lancamento.Feito()) {
        Focar(lancamento);
        Abort();
    }
    // After a launch both boxes are cleared and the focus goes back to the code box for the next
    // read.
    m_produtoLido.reset();
    m_quantidadeRapida->clear();
    m_caixaLeitura->clear();
    m_caixaLeitura->setFocus();
}

void TmstDocumento::SetTeclas(const std::vector<Tecla> &teclas)
{
    for (const Tecla &tecla : teclas) {
        auto *atalho = new QShortcut(tecla.tecla, this);
        // The keys act anywhere in this window. An EAbort from the action is swallowed below; any
        // other exception propagates.
        atalho->setContext(Qt::WindowShortcut);
        connect(atalho, &QShortcut::activated, this, [acao = tecla.acao] {
            try {
                acao();
            } catch (const EAbort &) {
                // A refusal has said why.
            }
        });
    }
}

void TmstDocumento::SetImpressao(const QString &recusa, std::function<void()> imprimir)
{
    // A later call replaces the refusal text and the print function.
    m_recusaImpressao = recusa;
    m_imprimir = std::move(imprimir);
    btnImprimir->setVisible(true);
}

void TmstDocumento::SetImpressao(const QString &layout, const QString &recusa, std::function<void(Report &)> preparar)
{
    SetImpressao(recusa, [layout, preparar = std::move(preparar)] {
        // A fresh report is built from the layout at each print, so each preparation starts from
        // an empty report.
        Report relatorio(layout);
        if (preparar)
            preparar(relatorio);
        dtmSistema()->VisualizarRelatorio(relatorio);
    });
}

void TmstDocumento::SetImpressaoDocumento(const QString &recusa, std::function<void(int chave)> imprimir)
{
    SetImpressao(recusa, [this, imprimir = std::move(imprimir)] {
        Dataset &cabecalho = m_documento.Cabecalho();
        // Printing needs a header row; the current key is passed as an integer.
        if (cabecalho.Active() && !cabecalho.IsEmpty())
            imprimir(m_documento.ChaveAtual().toInt());
    });
}

void TmstDocumento::btnImprimirClick()
{
    // Printing is refused with the declared text while the document is being edited.
    if (m_documento.Editando()) {
        Dialogs().Warning(m_recusaImpressao);
        return;
    }
    if (m_imprimir)
        m_imprimir();
}

PaginaSelecaoDocumento *TmstDocumento::NovaPaginaSelecao(int indice, const QString &titulo, Dataset &clientes,
                                                         const QList<std::pair<QString, QString>> &situacoes,
                                                         const QString &todas, std::function<void()> selecionar)
{
    TabSheet *pagina = pcClientes->InsertPage(indice, QStringLiteral("tsSelecionar"), titulo);
    m_selecao = std::make_unique<PaginaSelecaoDocumento>(pagina, clientes, situacoes, todas, std::move(selecionar));
    return m_selecao.get();
}

QAction *TmstDocumento::ItemImpressao(const QString &nome, const QString &texto)
{
    // The menu item calls the same handler as the button, so the editing refusal applies to it
    // too.
    return ItemMenu(Menu(QStringLiteral("Impressão")), nome, texto, [this] { btnImprimirClick(); });
}

void TmstDocumento::PintarSituacao(QWidget *combo, const QHash<QString, QString> &cores)
{
    m_comboSituacao = combo;
    // The colours are applied in dtsDBDataChange, keyed by the header's TP_SITUACAO letter.
    m_coresSituacao = cores;
}

void TmstDocumento::SetFocoEdicao(std::function<QWidget *()> foco)
{
    m_focoEdicao = std::move(foco);
}

void TmstDocumento::SetConferirModificacao(std::function<ResultadoDocumento()> conferir)
{
    m_conferirModificacao = std::move(conferir);
}

void TmstDocumento::btnModificarClick()
{
    // A failed check aborts, so the navigator does not put the header into edit.
    if (m_conferirModificacao && !m_conferirModificacao().Feito())
        Abort();
    TmstCadastro::btnModificarClick();
}

void TmstDocumento::SetFocoNumeroOu(QWidget *seguinte)
{
    SetFocoEdicao([this, seguinte]() -> QWidget * {
        // The key is fetched at each call, so it can follow the current header. The number box
        // gets the focus only when that key's numbering is not automatic.
        if (m_caixaNumero && !dtmSistema()->NumeracaoAutomatica(m_chaveNumeracao()))
            return m_caixaNumero;
        return seguinte;
    });
}

void TmstDocumento::SetNumeracao(QLineEdit *caixa, std::function<QString()> chave)
{
    m_caixaNumero = caixa;
    m_chaveNumeracao = std::move(chave);
}

void TmstDocumento::SetNumeracao(QLineEdit *caixa, const QString &chave)
{
    // A fixed key is wrapped so both overloads share one stored function.
    SetNumeracao(caixa, [chave] { return chave; });
}

QLabel *TmstDocumento::NovaSituacaoCliente(bool mantidaAoCancelar)
{
    m_situacaoMantidaAoCancelar = mantidaAoCancelar;
    m_situacaoCliente = new QLabel(GroupBox1);
    m_situacaoCliente->setObjectName(QStringLiteral("lblSituacaoCliente"));
    m_situacaoCliente->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    return m_situacaoCliente;
}

void TmstDocumento::EscolherCliente(const std::function<ResultadoDocumento(QString *situacao)> &escolher)
{
    // The chooser gets the label's current text to change; the new text is written back even when
    // the choice is refused.
    QString situacao = m_situacaoCliente->text();
    const ResultadoDocumento escolha = escolher(&situacao);
    m_situacaoCliente->setText(situacao);
    if (escolha.Feito())
        return;
    // A refused choice focuses the control the result names and aborts the handler that called
    // this.
    Focar(escolha);
    Abort();
}

void TmstDocumento::SetClientePorCodigo(QWidget *caixa, std::function<void(const QString &codigo)> procurar,
                                        bool soEditando)
{
    // A cancelled or blank entry searches nothing.
    auto perguntar = [procurar = std::move(procurar)] {
        const std::optional<QString> digitado = Dialogs().InputQuery(
            QStringLiteral("Procurar Cliente"), QStringLiteral("Digite o codigo do cliente"), QString());
        if (digitado && !digitado->trimmed().isEmpty())
            procurar(*digitado);
    };
    if (soEditando) {
        // In this mode F10 is a window key that asks only when the box has the focus and the
        // document is being edited; the return skips the box's own key handler.
        SetTeclas({{QKeySequence(Qt::Key_F10), [this, caixa, perguntar] {
                        if (caixa->hasFocus() && m_documento.Editando())
                            perguntar();
                    }}});
        return;
    }
    // At any time: the box's own key, whatever the document's state.
    ControlEvents::Of(caixa).OnKeyDown = [perguntar](int &key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F10)
            return;
        // The key is consumed so nothing else handles this F10.
        key = 0;
        perguntar();
    };
}

void TmstDocumento::btnCancelarClick()
{
    TmstCadastro::btnCancelarClick();
    // This line runs only when the base did not abort, that is, after the user agreed to cancel.
    if (m_situacaoCliente && !m_situacaoMantidaAoCancelar)
        m_situacaoCliente->clear();
}

void TmstDocumento::dtsDBDataChange()
{
    TmstCadastro::dtsDBDataChange();
    // Another document: its client's situation is not known yet.
    if (m_situacaoCliente) {
        // The label is cleared only when the key changed: a refresh of the same document keeps it,
        // and a move to another one clears it.
        const QVariant documento = m_documento.ChaveAtual();
        if (documento != m_documentoDaSituacao)
            m_situacaoCliente->clear();
        m_documentoDaSituacao = documento;
    }
    if (!m_comboSituacao)
        return;
    Dataset &cabecalho = m_documento.Cabecalho();
    // A letter with no colour gives an empty style sheet, which restores the combo's default look.
    const QString letra = cabecalho.Active() ? cabecalho.FieldByName(QStringLiteral("TP_SITUACAO")).AsString() : QString();
    const QString cor = m_coresSituacao.value(letra);
    const QString folha = cor.isEmpty() ? QString() : QStringLiteral("background-color: %1").arg(cor);
    // Every item changes the header's totals: the combo is restyled only
    // when its colour changes.
    if (m_comboSituacao->styleSheet() != folha)
        m_comboSituacao->setStyleSheet(folha);
}

void TmstDocumento::FormShow()
{
    TmstCadastro::FormShow();
    // The line count and the limit are applied as the window opens, before any change of the
    // items.
    MostrarLinhas();
    // A document's header stands above the pages: the register's own first
    // page is shown only when the window put controls on it.
    if (TabSheet1->findChildren<QWidget *>().isEmpty())
        pcClientes->setTabVisible(pcClientes->indexOf(TabSheet1), false);
    // The read-only setup runs at each show, after the derived window has created all its
    // controls.
    aplicarSomenteLeitura();
    if (m_caixaNumero)
        PrepararCaixaNumero(m_caixaNumero, m_chaveNumeracao());
    if (m_comboTabelas) {
        // The price-table items are reloaded at each show, so changes made while the window was
        // closed appear.
        const auto [nomes, letras] = m_tabelasPreco();
        m_comboTabelas->SetItems(nomes, letras);
    }
}

// The controls bound to a read-only column of the header take no typing
// and are skipped by Tab.
void TmstDocumento::aplicarSomenteLeitura()
{
    const QStringList &campos = m_documento.CamposSomenteLeitura();
    for (QWidget *controle : findChildren<QWidget *>()) {
        auto *dados = dynamic_cast<DataControl *>(controle);
        // Only controls bound to dtsDB are touched; the column names compare without regard to
        // case.
        if (!dados || dados->GetDataSource() != dtsDB || !campos.contains(dados->DataField(), Qt::CaseInsensitive))
            continue;
        // Line edits become read-only, combos ignore the mouse, and any other control is disabled;
        // NoFocus then takes each of them out of the Tab order.
        if (auto *texto = qobject_cast<QLineEdit *>(controle))
            texto->setReadOnly(true);
        else if (qobject_cast<QComboBox *>(controle))
            controle->setAttribute(Qt::WA_TransparentForMouseEvents);
        else
            controle->setEnabled(false);
        controle->setFocusPolicy(Qt::NoFocus);
    }
}

ResultadoDocumento TmstDocumento::Confirmar()
{
    return m_documento.Confirmar();
}

void TmstDocumento::Focar(const ResultadoDocumento &resultado)
{
    // An empty control name, or a name no child has, leaves the focus where it is.
    if (resultado.foco.isEmpty())
        return;
    auto *controle = findChild<QWidget *>(resultado.foco);
    if (!controle)
        return;
    // The page that holds it comes to the front first.
    for (QWidget *acima = controle->parentWidget(); acima && acima != this; acima = acima->parentWidget())
        if (auto *pagina = dynamic_cast<TabSheet *>(acima))
            pagina->Owner()->SetActivePage(pagina);
    FocusRefused(controle);
}

void TmstDocumento::btnConfirmarClick()
{
    // The base moves the focus on and posts the pending detail rows before the Documento confirms
    // the header.
    TmstCadastro::btnConfirmarClick();
    Focar(Confirmar());
    // The document's action posted (or refused): not the navigator.
    Abort();
}

void TmstDocumento::btnApagarClick()
{
    // The Documento's delete does its own asking and refusing; Abort keeps the base question and
    // the navigator's delete from running.
    m_documento.Apagar();
    Abort();
}
