// A workstation of the several-workstations tests of the system data module:
// a process of its own with its own system data module, on the database that
// the sistema.ini of $OVANI_PROGRAM_DIR names.
//
//   sistema_workstation IDS NUMEROS
//   -> "pronto" once started; then waits for a line "vai" on its standard
//      input, takes IDS ids of the key TST_IDS and NUMEROS numbers of the key
//      TST_DOC, mixed, answering "id N" and "numero X" lines, and ends with
//      "fim". A question is answered No.
//
//   sistema_workstation comandos
//   -> "pronto" once started; then one command per line:
//      novo TEXTO  appends a group named TEXTO, not posted -> "ok"
//      gravar      posts it -> "ok", or "abortado <state> <TX_DESCRICAO>"
//      id          -> "id N" (an id of the key TST_IDS)
//      sair        ends
//      A question shows as "pergunta <text>" and takes its answer, "sim" or
//      "nao", from the next line.
//
// In both, a message box shows as "dialogo <text>" (CRs as blanks) and an
// end of the program as "encerrado".

#include "core/EncerrarPrograma.h"
#include "core/udtmSistema.h"
#include "platform/base/Exception.h"
#include "platform/ui/DialogService.h"
#include "support/DialogosRelatados.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void idsENumeros(TdtmSistema &sistema, int ids, int numeros)
{
    std::string linha;
    if (!std::getline(std::cin, linha) || linha != "vai")
        return;
    // The numbers spread among the ids.
    for (int i = 0, n = 0; i < ids || n < numeros; ++i) {
        if (i < ids)
            ResponderLinha(QStringLiteral("id %1").arg(sistema.GerarID(QStringLiteral("TST_IDS"))));
        if (n < numeros && (i >= ids || i * numeros / ids >= n)) {
            ResponderLinha(QStringLiteral("numero ") + sistema.GerarNumero(QStringLiteral("TST_DOC")));
            ++n;
        }
    }
    ResponderLinha(QStringLiteral("fim"));
}

void comandos(TdtmSistema &sistema)
{
    Query &grupos = sistema.tblGrupos;
    LerComandos([&](const QString &comando, const QString &argumento) {
        try {
            if (comando == u"novo") {
                grupos.Open();
                grupos.Append();
                grupos.FieldByName(QStringLiteral("TX_DESCRICAO")).SetAsString(argumento);
                ResponderLinha(QStringLiteral("ok"));
            } else if (comando == u"gravar") {
                grupos.Post();
                ResponderLinha(QStringLiteral("ok"));
            } else if (comando == u"id") {
                ResponderLinha(QStringLiteral("id %1").arg(sistema.GerarID(QStringLiteral("TST_IDS"))));
            } else if (comando == u"sair") {
                return false;
            } else {
                ResponderLinha(QStringLiteral("desconhecido"));
            }
        } catch (const EAbort &) {
            ResponderLinha(QStringLiteral("abortado %1 %2")
                          .arg(QLatin1String(NomeEstadoDataset(grupos.State(), "outro")),
                               grupos.FieldByName(QStringLiteral("TX_DESCRICAO")).AsString()));
        }
        return true;
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool modoComandos = argc == 2 && std::string(argv[1]) == "comandos";
    if (argc < 3 && !modoComandos)
        return 2;
    PrepararEstacao(modoComandos);
    try {
        TdtmSistema sistema(QCoreApplication::arguments().mid(0, 1));
        ResponderLinha(QStringLiteral("pronto"));
        if (modoComandos)
            comandos(sistema);
        else
            idsENumeros(sistema, std::atoi(argv[1]), std::atoi(argv[2]));
    } catch (const std::exception &e) {
        ResponderLinha(QStringLiteral("falha ") + QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}
