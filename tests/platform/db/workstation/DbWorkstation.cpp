// Another workstation of the several-workstations tests: a process of its own
// on the same database, driven by one command per line on its standard input,
// answering one line per command on its standard output.
//
//   db_workstation DATABASE [USER PASSWORD]
//   open            -> "ok <TX_DESCRICAO of product 1>"
//   edit TEXT       -> "ok"              (puts the row in edit with TEXT)
//   post            -> "ok" | "aborted <state> <typed text>" after "error <kind> <code>"
//   cancel, refresh -> "ok <TX_DESCRICAO>"
//   hold TEXT       -> "ok"              (updates the row in an open transaction)
//   release         -> "ok"              (commits it)

#include "platform/base/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "support/EstacaoComandos.h"

#include <QCoreApplication>

#include <memory>

namespace {

const char *kindName(DatabaseErrorKind kind)
{
    switch (kind) {
    case DatabaseErrorKind::RecordInUse:
        return "RecordInUse";
    case DatabaseErrorKind::UpdateConflict:
        return "UpdateConflict";
    case DatabaseErrorKind::IntegrityViolation:
        return "IntegrityViolation";
    case DatabaseErrorKind::DuplicateKey:
        return "DuplicateKey";
    case DatabaseErrorKind::LostConnection:
        return "LostConnection";
    case DatabaseErrorKind::ConnectionFailed:
        return "ConnectionFailed";
    default:
        return "Other";
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    Connection connection;
    connection.SetDatabaseName(QString::fromLocal8Bit(argv[1]));
    if (argc >= 4) {
        connection.SetUser(QString::fromLocal8Bit(argv[2]));
        connection.SetPassword(QString::fromLocal8Bit(argv[3]));
    }
    connection.SetLockTimeout(0);
    connection.SetErrorHandler([](const DatabaseError &error) {
        ResponderLinha(
            QStringLiteral("error %1 %2").arg(QLatin1String(kindName(error.kind()))).arg(error.primaryCode()));
        return ErrorDecision::Abort;
    });
    std::unique_ptr<TransactionScope> holding;
    Query product(connection);
    product.SetSQL(QStringLiteral("SELECT * FROM TST_PRODUTOS WHERE ID_PRODUTO = 1"));
    auto description = [&] { return product.FieldByName(QStringLiteral("TX_DESCRICAO")).AsString(); };
    LerComandos([&](const QString &command, const QString &argument) {
        try {
            if (command == u"open") {
                connection.Connect();
                product.Open();
                ResponderLinha(QStringLiteral("ok ") + description());
            } else if (command == u"edit") {
                product.Edit();
                product.FieldByName(QStringLiteral("TX_DESCRICAO")).SetAsString(argument);
                ResponderLinha(QStringLiteral("ok"));
            } else if (command == u"post") {
                product.Post();
                ResponderLinha(QStringLiteral("ok"));
            } else if (command == u"cancel") {
                product.Cancel();
                ResponderLinha(QStringLiteral("ok ") + description());
            } else if (command == u"refresh") {
                product.Refresh();
                ResponderLinha(QStringLiteral("ok ") + description());
            } else if (command == u"hold") {
                holding = std::make_unique<TransactionScope>(connection);
                Query update(connection);
                update.SetSQL(QStringLiteral("UPDATE TST_PRODUTOS SET TX_DESCRICAO = :TX WHERE ID_PRODUTO = 1"));
                update.ParamByName(QStringLiteral("TX")).SetAsString(argument);
                update.ExecSQL();
                ResponderLinha(QStringLiteral("ok"));
            } else if (command == u"release") {
                holding->Commit();
                holding.reset();
                ResponderLinha(QStringLiteral("ok"));
            } else if (command == u"quit") {
                return false;
            } else {
                ResponderLinha(QStringLiteral("unknown"));
            }
        } catch (const EAbort &) {
            ResponderLinha(QStringLiteral("aborted %1 %2")
                       .arg(QLatin1String(NomeEstadoDataset(product.State(), "other")), description()));
        } catch (const Exception &e) {
            ResponderLinha(QStringLiteral("exception ") + e.message());
        }
        return true;
    });
    return 0;
}
