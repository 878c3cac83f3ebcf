#include "app/Program.h"

#include "platform/base/Exception.h"
#include "platform/base/IniFile.h"
#include "platform/db/Connection.h"
#include "platform/db/SchemaInstaller.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>

#include <iostream>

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

QString configuredDatabase(const QString &folder)
{
    return IniFile(folder + QStringLiteral("/sistema.ini")).ReadString(QStringLiteral("Dados"), QStringLiteral("Dir"), QString());
}

int runOvani(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) != QStringLiteral("--criar-banco"))
            continue;
        QCoreApplication app(argc, argv);
        const QString path = QString::fromLocal8Bit(argv[i + 1]);
        try {
            createDatabase(path);
        } catch (const std::exception &e) {
            std::cerr << "Não foi possível criar o banco de dados: " << e.what() << std::endl;
            return 1;
        }
        std::cout << "Banco de dados criado: " << path.toStdString() << std::endl;
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ovani"));
    const QString database = configuredDatabase(QCoreApplication::applicationDirPath());
    if (database.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Ovani"),
                              QStringLiteral("Não foi encontrado o arquivo de configuração SISTEMA.INI.\n\nPor favor "
                                             "verifique o diretório do executável ou as propriedades do atalho."));
        return 1;
    }
    Connection connection;
    connection.SetDatabaseName(database);
    try {
        connection.Connect();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Ovani"),
                              QStringLiteral("Não foi possível conectar ao banco: %1\n\n%2")
                                  .arg(database, QString::fromUtf8(e.what())));
        return 1;
    }
    QLabel window(QStringLiteral("Dados: %1").arg(database));
    window.setWindowTitle(QStringLiteral("Ovani"));
    window.setMargin(24);
    window.show();
    return app.exec();
}
