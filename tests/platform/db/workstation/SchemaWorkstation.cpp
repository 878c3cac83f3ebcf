// A workstation starting on a database whose schema may be older: a process
// of its own that connects, says "pronta", waits for "vai" on its standard
// input and brings the database to the schema of a folder. It answers the
// lines logged ("log <text>") and "ok <executed> <done by others> <left off>".
//
//   schema_workstation DATABASE SCHEMA_FOLDER

#include "platform/db/Connection.h"
#include "platform/db/SchemaInstaller.h"

#include <QCoreApplication>

#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    Connection connection;
    connection.SetDatabaseName(QString::fromLocal8Bit(argv[1]));
    connection.Connect();
    std::cout << "pronta" << std::endl;
    std::string line;
    if (!std::getline(std::cin, line) || line != "vai")
        return 3;
    const SchemaUpgrade::Result result =
        SchemaInstaller::upgrade(connection, QString::fromLocal8Bit(argv[2]), [](const QString &text) {
            std::cout << "log " << text.simplified().toStdString() << std::endl;
        });
    std::cout << "ok " << result.executed << ' ' << result.doneByOthers << ' ' << result.leftOff.size() << std::endl;
    return 0;
}
