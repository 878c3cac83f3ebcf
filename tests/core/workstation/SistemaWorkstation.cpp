// A workstation of the several-workstations test of ids and numbers: a
// process of its own with its own system data module, on the database that
// the sistema.ini of $OVANI_PROGRAM_DIR names.
//
//   sistema_workstation IDS NUMEROS
//   -> "pronto" once connected; then waits for a line "vai" on its standard
//      input, takes IDS ids of the key TST_IDS and NUMEROS numbers of the key
//      TST_DOC, mixed, answering "id N" and "numero X" lines, and ends with
//      "fim". A message box shows as "dialogo <text>"; an end of the program
//      as "encerrado".

#include "core/EncerrarPrograma.h"
#include "core/udtmSistema.h"
#include "platform/base/Exception.h"
#include "platform/ui/DialogService.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void responder(const QString &linha)
{
    std::cout << linha.toStdString() << std::endl;
}

// Every box is reported, never waited on.
class DialogosRelatados : public DialogService {
public:
    Button Message(Kind, const QString &text, Buttons buttons, const QString &) override
    {
        responder(QStringLiteral("dialogo ") + QString(text).replace(u'\r', u' '));
        return (buttons & No) ? No : Ok;
    }
    std::optional<QString> InputQuery(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> PasswordQuery(const QString &, const QString &) override { return {}; }
    QString OpenFileName(const QString &, const QString &, const QString &, const QString &) override { return {}; }
    QString SaveFileName(const QString &, const QString &, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString SelectFolder(const QString &, const QString &) override { return {}; }
    void Beep() override {}
    void SetBusy(bool) override {}
    void ResetBusy() override {}
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const int ids = std::atoi(argv[1]);
    const int numeros = std::atoi(argv[2]);
    SetDialogService(std::make_unique<DialogosRelatados>());
    DefinirTerminador([](int codigo) {
        responder(QStringLiteral("encerrado"));
        std::fflush(nullptr);
        std::_Exit(codigo);
    });
    try {
        TdtmSistema sistema(QCoreApplication::arguments().mid(0, 1));
        responder(QStringLiteral("pronto"));
        std::string linha;
        if (!std::getline(std::cin, linha) || linha != "vai")
            return 3;
        // The numbers spread among the ids.
        for (int i = 0, n = 0; i < ids || n < numeros; ++i) {
            if (i < ids)
                responder(QStringLiteral("id %1").arg(sistema.GerarID(QStringLiteral("TST_IDS"))));
            if (n < numeros && (i >= ids || i * numeros / ids >= n)) {
                responder(QStringLiteral("numero ") + sistema.GerarNumero(QStringLiteral("TST_DOC")));
                ++n;
            }
        }
    } catch (const std::exception &e) {
        responder(QStringLiteral("falha ") + QString::fromUtf8(e.what()));
        return 1;
    }
    responder(QStringLiteral("fim"));
    return 0;
}
