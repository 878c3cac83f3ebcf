/*
 * Signature tests of the MDF-e writer. Each manifest modal and each event kind is filled by a
 * shared helper, turned into XML, then signed and checked by ConferirAssinado: full-schema
 * validation plus an xmlsec1 verification. Each test then cuts the modal or event-detail element
 * out of the signed text and validates that element alone against its own schema. SCOPED_TRACE
 * names the failing row.
 */
#include "AssinaturaTeste.h"
#include "ManifestoTeste.h"
#include "ValidadorEsquema.h"
#include "fiscal/mdfe/uEventoMDFe.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uMDFeW.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mdfe;

// Every manifest kind the tests build, written, signed with the test
// certificate, validated whole against the manifest schema (its modal group
// against the modal's schema) and verified by xmlsec1.
TEST(MDFeAssinado, ManifestOfEveryModalSignedValidatesAndVerifies)
{
    FusoHorarioPorEstado fuso;
    // Each row holds a trace name, a filler, the name of the element holding the modal's group,
    // and that group's schema file.
    const std::tuple<const char *, std::function<void(TMDFe &)>, QString, QString> casos[] = {
        {"rodoviario", PreencherManifestoRodoviario, QStringLiteral("rodo"), QStringLiteral("mdfeModalRodoviario_v3.00.xsd")},
        {"aereo", PreencherManifestoAereo, QStringLiteral("aereo"), QStringLiteral("mdfeModalAereo_v3.00.xsd")},
        {"aquaviario", PreencherManifestoAquaviario, QStringLiteral("aquav"), QStringLiteral("mdfeModalAquaviario_v3.00.xsd")},
        {"ferroviario", PreencherManifestoFerroviario, QStringLiteral("ferrov"), QStringLiteral("mdfeModalFerroviario_v3.00.xsd")},
    };
    for (const auto &[nome, preencher, modal, esquemaModal] : casos) {
        SCOPED_TRACE(nome);
        TMDFe mdfe;
        preencher(mdfe);
        TMDFeW escritor(mdfe);
        // A failed generation shows the generator's alerts, one per line.
        EXPECT_TRUE(escritor.GerarXml()) << escritor.Gerador.ListaDeAlertas.join('\n').toStdString();
        const QString assinado = ConferirAssinado(escritor.Gerador.ArquivoFormatoXML, QStringLiteral("MDFe"),
                                                  QStringLiteral("infMDFe"), QStringLiteral("mdfe/mdfe_v3.00.xsd"));
        // The signature reference must point at this manifest's own Id, prefixed with "#".
        EXPECT_TRUE(assinado.contains(QStringLiteral("<Reference URI=\"#") + mdfe.infMDFe.Id + QStringLiteral("\">")));
        // The modal element is taken together with its namespace so it can be validated on its
        // own; an empty list means no schema errors.
        EXPECT_EQ(ErrosDeEsquema(ElementoComNamespace(assinado, modal), QStringLiteral("mdfe/") + esquemaModal),
                  QStringList());
    }
}

// Every event kind, signed, validated against the event schema (its detail
// against the detail's schema) and verified by xmlsec1.
TEST(MDFeAssinado, EventOfEveryKindSignedValidatesAndVerifies)
{
    FusoHorarioPorEstado fuso;
    // The detail element of the DF-e inclusion is evIncDFeMDFe, while its schema file is named
    // evInclusaoDFeMDFe, so the two names are listed separately.
    const std::tuple<TfscTpEvento, QString, QString> casos[] = {
        {TfscTpEvento::teCancelamento, QStringLiteral("evCancMDFe"), QStringLiteral("evCancMDFe_v3.00.xsd")},
        {TfscTpEvento::teEncerramento, QStringLiteral("evEncMDFe"), QStringLiteral("evEncMDFe_v3.00.xsd")},
        {TfscTpEvento::teInclusaoCondutor, QStringLiteral("evIncCondutorMDFe"),
         QStringLiteral("evIncCondutorMDFe_v3.00.xsd")},
        {TfscTpEvento::teInclusaoDFe, QStringLiteral("evIncDFeMDFe"), QStringLiteral("evInclusaoDFeMDFe_v3.00.xsd")},
    };
    for (const auto &[tipo, detalhe, esquemaDetalhe] : casos) {
        SCOPED_TRACE(detalhe.toStdString());
        TEventoMDFe evento;
        // PreencherEvento gives back the filled event info, whose Id the signature must reference.
        const TInfEvento &e = PreencherEvento(evento, tipo);
        EXPECT_TRUE(evento.GerarXML()) << evento.Gerador.ListaDeAlertas.join('\n').toStdString();
        const QString assinado = ConferirAssinado(evento.Gerador.ArquivoFormatoXML, QStringLiteral("eventoMDFe"),
                                                  QStringLiteral("infEvento"), QStringLiteral("mdfe/eventoMDFe_v3.00.xsd"));
        EXPECT_TRUE(assinado.contains(QStringLiteral("<Reference URI=\"#") + e.Id + QStringLiteral("\">")));
        EXPECT_EQ(ErrosDeEsquema(ElementoComNamespace(assinado, detalhe), QStringLiteral("mdfe/") + esquemaDetalhe),
                  QStringList());
    }
}
