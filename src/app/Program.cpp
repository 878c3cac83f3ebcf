#include "app/Program.h"

#include "app/EncerramentoSemTela.h"
#include "app/JanelaSeletorCertificado.h"
#include "app/OvaniApplication.h"
#include "app/TraducoesQt.h"
#include "app/ufrmOvani.h"
#include "app/ufrmSplash.h"
#include "app/ufrmVisualizarRelatorio.h"
#include "core/ufrmNotas.h"
#include "core/FuncoesEmail.h"
#include "core/ExcecoesNaoTratadas.h"
#include "core/LoginBanco.h"
#include "core/udtmCep.h"
#include "core/udtmRemoto.h"
#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/contratos/udtmYelto.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/pessoal/udtmDorev.h"
#include "data/producao/udtmGorvash.h"
#include "data/prospeccao/udtmPalinkor.h"
#include "data/servicos/udtmZenthor.h"
#include "platform/base/Exception.h"
#include "platform/base/IniFile.h"
#include "platform/base/SystemInfo.h"
#include "platform/base/SingleInstanceGuard.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/EmbeddedEngine.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFileInfo>

#include <iostream>

namespace {

// Why a database could not be created, in the words of the shop's
// administrator, then the server's own lines.
QString motivoFalhaCriacao(const DatabaseError &erro)
{
    QString motivo;
    switch (erro.primaryCode()) {
    case 335544472: // login refused
        motivo = QStringLiteral("usuário ou senha do banco de dados inválidos (Usuario e Senha de [Dados] no "
                                "sistema.ini).");
        break;
    case DatabaseError::NetworkError:
        motivo = QStringLiteral("o servidor de banco de dados não respondeu.");
        break;
    case 335544344: // I/O error
        motivo = QStringLiteral("o arquivo não pôde ser criado (ele já existe, ou a pasta não existe ou não "
                                "permite a gravação).");
        break;
    case 335544352: // no permission
        motivo = QStringLiteral("o usuário do banco de dados não tem permissão para criar um banco de dados.");
        break;
    default:
        break;
    }
    return motivo.isEmpty() ? erro.messageLines().join(u'\n') : motivo + u'\n' + erro.messageLines().join(u'\n');
}

int criarBanco(int argc, char **argv, const QString &banco)
{
    QCoreApplication app(argc, argv);
    const QString erro = QStringLiteral("Não foi possível criar o banco de dados %1: ").arg(banco);
    try {
        createDatabase(banco, LerLoginBanco(IniFile(ProgramFolder() + QStringLiteral("sistema.ini"))));
    } catch (const DatabaseError &e) {
        std::cerr << (erro + motivoFalhaCriacao(e)).toStdString() << std::endl;
        return 1;
    } catch (const std::exception &e) {
        std::cerr << erro.toStdString() << e.what() << std::endl;
        return 1;
    }
    std::cout << "Banco de dados criado: " << banco.toStdString() << std::endl;
    return 0;
}

} // namespace

void createDatabase(const QString &banco, const LoginBanco &login)
{
    Connection connection;
    if (EmbeddedEngine::isLocalPath(banco)) {
        if (QFileInfo::exists(banco))
            throw Exception(QStringLiteral("O arquivo %1 já existe.").arg(banco));
        QDir().mkpath(QFileInfo(banco).absolutePath());
        connection.SetDatabaseName(QFileInfo(banco).absoluteFilePath());
    } else {
        // The server keeps the file: the login given becomes its owner.
        connection.SetDatabaseName(banco);
        connection.SetUser(login.usuario);
        connection.SetPassword(login.senha);
    }
    SchemaInstaller::createDatabase(connection, SchemaInstaller::programSchemaFolder());
    connection.Disconnect();
}

ObjetosPrograma::~ObjetosPrograma()
{
    // Taken down in order: the end is the program's own.
    EncerramentoNormal();
    while (!m_objetos.empty())
        m_objetos.pop_back();
}

bool ConfirmarNovaInstancia(SingleInstanceGuard &guard)
{
    if (guard.tryAcquire())
        return true;
    if (Dialogs().Question(QStringLiteral("O OVANI já está aberto, deseja abrir novamente?")))
        return true;
    guard.activateFirstInstance();
    return false;
}

std::unique_ptr<ObjetosPrograma> IniciarPrograma(SingleInstanceGuard &guard, const QStringList &argumentos)
{
    if (!ConfirmarNovaInstancia(guard))
        return nullptr;
    // The application title. (Not a display name too: on Linux, Qt adds that
    // to every window's title, and the main window's already begins with it.)
    QCoreApplication::setApplicationName(QStringLiteral("Ovani"));

    auto programa = std::make_unique<ObjetosPrograma>();
    programa->criar<TdtmRemoto>();
    TdtmSistema *sistema = programa->criar<TdtmSistema>(argumentos);
    // From here on the database is open: a display that goes away, or a
    // request to end, ends the program at once (also while the modules below
    // still prepare their tables).
    InstalarEncerramentoSemTela();
    InstalarVisualizacaoRelatorios(*sistema);
    InstalarNotasVersao(*sistema);
    // The first window: closing it ends the program.
    TfrmOvani *principal = programa->criar<TfrmOvani>();
    programa->setJanelaPrincipal(principal);
    auto splash = std::make_unique<TfrmSplash>();
    splash->show();
    splash->repaint();

    // The module data modules seed and fix their own tables while the splash
    // shows. Their order: TdtmCep, TdtmPalinkor, TdtmQuistavell, TdtmOvani,
    // TdtmGorvash, TdtmZenthor, TdtmDorev, TdtmYelto.
    programa->criar<TdtmCep>();
    programa->criar<TdtmPalinkor>();
    programa->criar<TdtmQuistavell>();
    programa->criar<TdtmOvani>();
    programa->criar<TdtmGorvash>();
    programa->criar<TdtmZenthor>();
    programa->criar<TdtmDorev>();
    programa->criar<TdtmYelto>();

    splash->hide();
    splash.reset();

    // A later start that the user lets through asks this one to come forward.
    if (guard.isFirstInstance())
        guard.setActivationHandler([principal] {
            if (!principal->isVisible())
                principal->showNormal();
            principal->raise();
            principal->activateWindow();
        });
    return programa;
}

int runOvani(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]) == u"--criar-banco")
            return criarBanco(argc, argv, QString::fromLocal8Bit(argv[i + 1]));

    OvaniApplication app(argc, argv);
    InstalarTraducoesQt(&app);
    InstalarRegistroExcecoes();
    DefinirAvisoErroEmail([](const QString &mensagem) { Dialogs().Error(mensagem); });
    // The fiscal layer's certificate choice opens the selection window.
    DFeCertPicker::Definir(std::make_shared<SeletorCertificadoQt>());
    SingleInstanceGuard guard(QStringLiteral("ovani"));
    std::unique_ptr<ObjetosPrograma> programa;
    try {
        programa = IniciarPrograma(guard, QCoreApplication::arguments());
    } catch (...) {
        // A stop with its message already shown (EAbort) says nothing more.
        TratarExcecaoNaoCapturada(std::current_exception());
        return 1;
    }
    if (!programa)
        return 0;
    programa->janelaPrincipal()->showMaximized();
    const int codigo = app.exec();
    EncerramentoNormal();
    return codigo;
}
