#include "app/Program.h"

#include "app/JanelaSeletorCertificado.h"
#include "app/OvaniApplication.h"
#include "app/ufrmOvani.h"
#include "app/ufrmSplash.h"
#include "app/ufrmVisualizarRelatorio.h"
#include "core/FuncoesEmail.h"
#include "core/ExcecoesNaoTratadas.h"
#include "core/udtmCep.h"
#include "core/udtmRemoto.h"
#include "core/udtmSistema.h"
#include "data/udtmDorev.h"
#include "data/udtmGorvash.h"
#include "data/udtmOvani.h"
#include "data/udtmPalinkor.h"
#include "data/udtmQuistavell.h"
#include "data/udtmYelto.h"
#include "data/udtmZenthor.h"
#include "platform/base/Exception.h"
#include "platform/base/SingleInstanceGuard.h"
#include "platform/db/Connection.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFileInfo>

#include <iostream>

namespace {

int criarBanco(int argc, char **argv, const QString &path)
{
    QCoreApplication app(argc, argv);
    try {
        createDatabase(path);
    } catch (const std::exception &e) {
        std::cerr << "Não foi possível criar o banco de dados: " << e.what() << std::endl;
        return 1;
    }
    std::cout << "Banco de dados criado: " << path.toStdString() << std::endl;
    return 0;
}

} // namespace

void createDatabase(const QString &path)
{
    if (QFileInfo::exists(path))
        throw Exception(QStringLiteral("O arquivo %1 já existe.").arg(path));
    QDir().mkpath(QFileInfo(path).absolutePath());
    Connection connection;
    connection.SetDatabaseName(QFileInfo(path).absoluteFilePath());
    SchemaInstaller::createDatabase(connection, SchemaInstaller::programSchemaFolder());
    connection.Disconnect();
}

ObjetosPrograma::~ObjetosPrograma()
{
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
    QCoreApplication::setApplicationName(QStringLiteral("Ovani"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Ovani"));

    auto programa = std::make_unique<ObjetosPrograma>();
    programa->criar<TdtmRemoto>();
    InstalarVisualizacaoRelatorios(*programa->criar<TdtmSistema>(argumentos));
    // The first window: closing it ends the program.
    TfrmOvani *principal = programa->criar<TfrmOvani>();
    programa->setJanelaPrincipal(principal);
    auto splash = std::make_unique<TfrmSplash>();
    splash->show();
    splash->repaint();

    // The module data modules seed and fix their own tables while the splash
    // shows. Their order: TdtmCep, TdtmPalinkor, TdtmQuistavell, TdtmOvani,
    // TdtmGorvash, TdtmZenthor, TdtmDorev, TdtmYelto; each is added to this
    // list as it is built.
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
    return app.exec();
}
