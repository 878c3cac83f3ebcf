/*
 * Builds the main window from the menu and toolbar tables of MenuPrincipal and wires every entry
 * and button to AbrirEntrada, which runs the opener registered under that name in m_janelas inside
 * RunEvent. The constructor builds the menus, then the toolbar, registers the window's own
 * actions, then the other openers (RegistrarJanelas), and only then calls AtualizarEntradas, so
 * entries are enabled from a complete registry. Showing the window fills the status bar and
 * caption and starts the one-shot tmrLogin. Its timeout runs sequenciaLogin, which rereads the
 * user datasets, logs in, checks the module's access code and filters the visible entries by the
 * group's rights; a log-off restarts the same timer.
 */
#include "app/ufrmOvani.h"

#include "app/AbridoresJanelas.h"
#include "app/ImagemFundo.h"
#include "app/MenuPrincipal.h"
#include "app/ProgramasExternos.h"
#include "app/ufrmLogin.h"
#include "app/ufrmSplash.h"
#include "core/EncerrarPrograma.h"
#include "core/udtmSistema.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Width in pixels of status bar panel 0; panel 1 takes it as its minimum.
constexpr int LarguraPainel = 300;
// Exit code given to EncerrarPrograma when the logged user lacks the module's access code.
constexpr int SaidaSemAcesso = 1;

// Menu, button and tooltip texts are read as UTF-8, while item names, shortcuts and access codes
// are read as Latin-1.
QString texto(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Datasets read again at each login, so that users and rights changed since
// the last one count.
void reler(Dataset &dataset)
{
    // An open dataset is refreshed in place; a closed one is opened, which reads it anew as well.
    if (dataset.Active())
        dataset.Refresh();
    else
        dataset.Open();
}

} // namespace

// The main window as registered through its m_instancia member.
TfrmOvani *frmOvani()
{
    return InstanciaGlobal<TfrmOvani>::atual();
}

TfrmOvani::TfrmOvani(QWidget *parent)
    : QMainWindow(parent),
      imgFundo(new ImagemFundo),
      StatusBar(new ::StatusBar),
      Toolbar971(new QToolBar(this)),
      tmrLogin(new QTimer(this))
{
    setObjectName(QStringLiteral("frmOvani"));
    setWindowTitle(QStringLiteral("Ovani"));

    auto *cliente = new QWidget(this);
    auto *layout = new QVBoxLayout(cliente);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    imgFundo->setObjectName(QStringLiteral("imgFundo"));
    layout->addWidget(imgFundo, 1);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    // Panel 0 receives the logged user in sequenciaLogin, panel 1 the database and version in
    // FormShow.
    StatusBar->SetPanelCount(2);
    StatusBar->SetPanelWidth(0, LarguraPainel);
    // The last panel runs to the window's edge (at least its width).
    StatusBar->Panel(1)->setMinimumWidth(LarguraPainel);
    layout->addWidget(StatusBar);
    setCentralWidget(cliente);

    criarMenus();
    criarBarra();
    // The size it takes where it cannot be maximised.
    if (const QScreen *tela = screen())
        resize(tela->availableGeometry().size() * 4 / 5);

    tmrLogin->setObjectName(QStringLiteral("tmrLogin"));
    // A one-shot 1 ms timer: each start from FormShow or a log-off queues the login sequence for
    // the event loop, so it runs after the current handler has returned and the window is on
    // screen.
    tmrLogin->setInterval(1);
    tmrLogin->setSingleShot(true);
    connect(tmrLogin, &QTimer::timeout, this, &TfrmOvani::tmrLoginTimer);

    // The window's own actions must be in m_janelas before AtualizarEntradas, or their menu
    // entries would be disabled as having no opener.
    registrarAcoesProprias();
    RegistrarJanelas(m_janelas);
    AtualizarEntradas();
    // Runs last, once the window is built; it sets the system module's Modulo to "OVANI".
    FormCreate();
}

TfrmOvani::~TfrmOvani() = default;

// Walks the flat table in order: each Menu item becomes the current top-level menu, and the
// Separador and Entrada items after it go into that menu. Each entry is stored by name in m_itens,
// with its hourglass flag in m_ampulheta and its menu's name in m_menuDaEntrada.
void TfrmOvani::criarMenus()
{
    QMenu *atual = nullptr;
    for (const ItemMenuPrincipal &item : ItensMenuPrincipal()) {
        const QString nome = QString::fromLatin1(item.nome);
        switch (item.tipo) {
        case ItemMenuPrincipal::Tipo::Menu:
            atual = menuBar()->addMenu(texto(item.texto));
            atual->setObjectName(nome);
            atual->menuAction()->setObjectName(nome);
            // Top-level menus are kept in m_itens as well, so FiltrarAcessos can hide a whole menu
            // and read its visibility.
            m_itens.insert(nome, atual->menuAction());
            break;
        case ItemMenuPrincipal::Tipo::Separador:
            atual->addSeparator();
            break;
        case ItemMenuPrincipal::Tipo::Entrada: {
            QAction *acao = atual->addAction(texto(item.texto));
            acao->setObjectName(nome);
            // An empty shortcut string leaves the entry without a shortcut.
            if (*item.atalho)
                acao->setShortcut(QKeySequence(QString::fromLatin1(item.atalho)));
            acao->setVisible(!item.oculto);
            // The name is captured by value, since the loop's string is gone by the time the
            // action fires.
            connect(acao, &QAction::triggered, this, [this, nome] { AbrirEntrada(nome); });
            m_itens.insert(nome, acao);
            // The keys of m_ampulheta are exactly the items that open under their own name (menu
            // entries and buttons standing alone); AtualizarEntradas uses it as that list.
            m_ampulheta.insert(nome, item.ampulheta);
            m_menuDaEntrada.insert(nome, atual->objectName());
            break;
        }
        }
    }
}

// An item with an empty name becomes a separator. A button with an empty entrada opens under its
// own name; otherwise it opens that menu entry, and m_entradaDoBotao records the link. Only a
// button standing alone gets its own hourglass flag, because a linked button opens through the
// entry's name and so uses the entry's flag.
void TfrmOvani::criarBarra()
{
    Toolbar971->setObjectName(QStringLiteral("Toolbar971"));
    Toolbar971->setMovable(false);
    Toolbar971->setFloatable(false);
    Toolbar971->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar971->setIconSize(QSize(32, 32));
    // The toolbar cannot be hidden through the window's context menu.
    Toolbar971->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, Toolbar971);
    for (const BotaoBarraPrincipal &botao : BotoesBarraPrincipal()) {
        if (!*botao.nome) {
            Toolbar971->addSeparator();
            continue;
        }
        const QString nome = QString::fromLatin1(botao.nome);
        // Example: button "btnCadClientes" with entrada "mnuCadClientes" opens that entry; with an
        // empty entrada it opens "btnCadClientes" itself.
        const QString entrada = *botao.entrada ? QString::fromLatin1(botao.entrada) : nome;
        QAction *acao = Toolbar971->addAction(style()->standardIcon(botao.glifo), texto(botao.texto));
        acao->setObjectName(nome);
        if (*botao.dica)
            acao->setToolTip(texto(botao.dica));
        // The button widget carries the same object name as its action, so it can be found by name
        // among the window's children.
        Toolbar971->widgetForAction(acao)->setObjectName(nome);
        connect(acao, &QAction::triggered, this, [this, entrada] { AbrirEntrada(entrada); });
        m_itens.insert(nome, acao);
        m_entradaDoBotao.insert(nome, entrada);
        if (entrada == nome)
            m_ampulheta.insert(nome, botao.ampulheta);
    }
}

// What the main window does itself, through the same registry.
void TfrmOvani::registrarAcoesProprias()
{
    // Turns a member function without arguments into the registry's opener signature; these
    // actions ignore the widget argument.
    const auto acao = [this](void (TfrmOvani::*handler)()) {
        return [this, handler](QWidget *) { (this->*handler)(); };
    };
    m_janelas.Registrar(QStringLiteral("mnuEfetuarLogoff"), acao(&TfrmOvani::mnuEfetuarLogoffClick));
    m_janelas.Registrar(QStringLiteral("mnuSair"), acao(&TfrmOvani::mnuSairClick));
    m_janelas.Registrar(QStringLiteral("mnuSobre"), acao(&TfrmOvani::mnuSobreClick));
    m_janelas.Registrar(QStringLiteral("SuporteRemoto1"), acao(&TfrmOvani::SuporteRemoto1Click));
    m_janelas.Registrar(QStringLiteral("NotasdaVerso1"), acao(&TfrmOvani::NotasdaVerso1Click));
}

QAction *TfrmOvani::Item(const QString &nome) const
{
    return m_itens.value(nome);
}

void TfrmOvani::AtualizarEntradas()
{
    // The first loop covers every item keyed by its own name. The second covers every button,
    // looked up by the entry it opens, so a linked button follows its entry. A button standing
    // alone has the same key and value, so both loops give it the same state.
    for (auto it = m_ampulheta.cbegin(); it != m_ampulheta.cend(); ++it)
        m_itens.value(it.key())->setEnabled(m_janelas.Registrada(it.key()));
    for (auto it = m_entradaDoBotao.cbegin(); it != m_entradaDoBotao.cend(); ++it)
        m_itens.value(it.key())->setEnabled(m_janelas.Registrada(it.value()));
}

void TfrmOvani::AbrirEntrada(const QString &nome)
{
    // The hourglass flag is looked up by the opened name; a name absent from m_ampulheta gets
    // false.
    RunEvent([&] { m_janelas.Abrir(nome, this, m_ampulheta.value(nome)); });
}

void TfrmOvani::FormCreate()
{
    dtmSistema()->Modulo = QStringLiteral("OVANI");
}

void TfrmOvani::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only a show the program requested runs FormShow; a spontaneous show from the window system
    // does not, so it does not start the login again.
    if (!event->spontaneous())
        RunEvent([this] { FormShow(); });
}

void TfrmOvani::FormShow()
{
    TdtmSistema &sistema = *dtmSistema();
    // tblVersao is opened only to read CD_VERSAO and is closed again right after.
    sistema.tblVersao.Open();
    StatusBar->SetPanelText(1, QStringLiteral("Dados: %1 (%2)")
                                   .arg(sistema.IBODatabase.DatabaseName(),
                                        sistema.tblVersao.FieldByName(QStringLiteral("CD_VERSAO")).AsString()));
    sistema.tblVersao.Close();
    mostrarEmpresa();
    // btnManifestos is made visible at every showing, before the login's FiltrarAcessos runs.
    Item(QStringLiteral("btnManifestos"))->setVisible(true);
    // The login waits for the timer, so this handler and the show itself finish first.
    tmrLogin->start();
}

// The company's name after the caption (again at every showing) and its
// logo as background; an empty or unreadable logo leaves it empty.
void TfrmOvani::mostrarEmpresa()
{
    Dataset &empresa = dtmSistema()->tblEmpresa;
    empresa.Open();
    setWindowTitle(
        QStringLiteral("%1 - %2").arg(windowTitle(), empresa.FieldByName(QStringLiteral("TX_NOME")).AsString()));
    QPixmap logotipo;
    logotipo.loadFromData(empresa.FieldByName(QStringLiteral("BL_LOGOMARCA")).Value().toByteArray());
    imgFundo->setPixmap(logotipo);
    empresa.Close();
}

void TfrmOvani::tmrLoginTimer()
{
    tmrLogin->stop();
    RunEvent([this] { sequenciaLogin(); });
}

void TfrmOvani::sequenciaLogin()
{
    TdtmSistema &sistema = *dtmSistema();
    // The release notes come before the login dialog.
    sistema.ExibirNotasVersao();
    reler(sistema.tblUsuarios);
    // With no users at all the sequence stops here: no login, no access check and no filtering, so
    // every entry keeps the visibility the table gave it.
    if (sistema.tblUsuarios.IsEmpty())
        return;
    if (!TfrmLogin::EfetuarLogin(this))
        return;  // the program ends
    StatusBar->SetPanelText(0, QStringLiteral("Usuário: ") + sistema.NomeUsuario);

    reler(sistema.tblAcessos);
    reler(sistema.tblGrupos);
    reler(sistema.tblGruposAcessos);
    // Positions tblGrupos on the logged user's group (IdGrupo, filled by the login) before the
    // access checks.
    sistema.tblGrupos.Locate(QStringLiteral("ID_GRUPO"), QVariant(sistema.IdGrupo));
    if (!sistema.TemAcesso(QStringLiteral("OVN"))) {
        Dialogs().ShowMessage(QStringLiteral("Este usuário não tem acesso a este módulo"));
        EncerrarPrograma(SaidaSemAcesso);
    }
    FiltrarAcessos();
}

// An item with an empty access code keeps its visibility. In the second loop, a button linked to
// "mnuCadClientes" in menu "mnuCadastro" shows only while both of those are visible; a button
// standing alone (key equal to value) is left as it is.
void TfrmOvani::FiltrarAcessos()
{
    TdtmSistema &sistema = *dtmSistema();
    for (const ItemMenuPrincipal &item : ItensMenuPrincipal())
        if (*item.codigo)
            Item(QString::fromLatin1(item.nome))->setVisible(sistema.TemAcesso(QString::fromLatin1(item.codigo)));
    // A menu hides its entries; their buttons must not open them either.
    for (auto it = m_entradaDoBotao.cbegin(); it != m_entradaDoBotao.cend(); ++it)
        if (it.value() != it.key())
            Item(it.key())->setVisible(Item(it.value())->isVisible()
                                       && Item(m_menuDaEntrada.value(it.value()))->isVisible());
}

void TfrmOvani::mnuEfetuarLogoffClick()
{
    // Log-off only restarts the login timer, so the whole sequenciaLogin runs again: the datasets
    // are reread and the menus filtered for the new user.
    tmrLogin->start();
}

void TfrmOvani::mnuSairClick()
{
    // Closing goes through closeEvent, where FormClose may offer the backup.
    close();
}

void TfrmOvani::mnuSobreClick()
{
    TfrmSplash::ExibirSobre(this);
}

void TfrmOvani::SuporteRemoto1Click()
{
    IniciarProgramaExterno(ProgramaExterno::SuporteRemoto);
}

void TfrmOvani::NotasdaVerso1Click()
{
    IniciarProgramaExterno(ProgramaExterno::Treinamento, {QStringLiteral("ovani")});
}

void TfrmOvani::closeEvent(QCloseEvent *event)
{
    // The backup question comes before the base handler; nothing in this override refuses the
    // close.
    RunEvent([this] { FormClose(); });
    QMainWindow::closeEvent(event);
}

void TfrmOvani::FormClose()
{
    // The backup program is started, with "manual", only when AvisoBackup is exactly "S" and the
    // user answers yes.
    if (dtmSistema()->AvisoBackup == u"S" && Dialogs().Question(QStringLiteral("Deseja realizar o BACKUP agora?")))
        IniciarProgramaExterno(ProgramaExterno::Backup, {QStringLiteral("manual")});
}
