/*
 * Runs the MDF-e services end to end against the test authority sefaz, through the component
 * fiscal and its WebServices(). A manifest is first authorised through Autorizado, then an event
 * is added with NovoEvento and sent with EnviarEvento. The tests then check the service's cStat,
 * the authority's record of the manifest, the saved procEventoMDFe file and the situation query
 * that follows. Other tests cover refusals raised before anything is sent, the query of manifests
 * not yet closed for a CNPJ, and the DF-e distribution of an authorised manifest. The fixture
 * members fiscal, sefaz, programa and log are shared by every step within a test.
 */
#include "ServicosMDFeTeste.h"
#include "ValidadorEsquema.h"

#include "fiscal/dfe/uRetDistDFeInt.h"
#include "fiscal/mdfe/EFiscalMDFeException.h"
#include "fiscal/mdfe/uEventoMDFe.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uMDFeConsulta.h"
#include "fiscal/mdfe/uMDFeConsultaMDFeNaoEnc.h"
#include "fiscal/mdfe/uMDFeDistribuicaoDFe.h"
#include "fiscal/mdfe/uMDFeEnvEvento.h"
#include "fiscal/mdfe/uMDFeRetRecepcao.h"
#include "fiscal/mdfe/uManifestos.h"
#include "fiscal/mdfe/uRetConsMDFeNaoEnc.h"
#include "fiscal/mdfe/uWebServicesMDFe.h"

#include "support/Excecoes.h"
#include "support/TestCertificates.h"

#include <QFile>

using namespace mdfe;
using SM = TestTaxAuthorityMDFe::Servico;

namespace {

// A manifest of the component authorised by the authority.
class EventosMDFeTeste : public ServicosMDFeTeste {
protected:
    // Manifest number Numero gets two NF-e keys built from 600 + 2 * Numero, so 201 uses 1002. The
    // manifest is returned even if authorisation failed, since the check is only an EXPECT.
    Manifesto &Autorizado(int Numero)
    {
        Manifesto &m = NovoManifesto(Numero, DuasChavesNFe(600 + 2 * Numero));
        // On failure, prints the message of the authorisation return service.
        EXPECT_TRUE(Autorizar(QString::number(Numero))) << fiscal.WebServices().ServicoRetorno().Mensagem.toStdString();
        return m;
    }

    // Sends the event request; the service's result.
    bool EnviarEvento(int Lote)
    {
        // The event service reused across calls; only the lot number changes between sends.
        TMDFeEnvEvento &servico = fiscal.WebServices().ServicoEvento();
        servico.idLote = Lote;
        return servico.Executar();
    }
};

} // namespace

TEST_F(EventosMDFeTeste, EncerramentoRegistradoComSeuArquivoEAConsultaLevaOProtocoloDoEvento)
{
    Manifesto &manifesto = Autorizado(201);
    const QString chave = manifesto.NumID();
    const QString protocoloAutorizacao = manifesto.MDFe().procMDFe.nProt;
    NovoEvento(manifesto, TfscTpEvento::teEncerramento);
    // ASSERT, since everything below reads the event's return.
    ASSERT_TRUE(EnviarEvento(31)) << fiscal.WebServices().ServicoEvento().Mensagem.toStdString();
    EXPECT_EQ(QStringList(), sefaz.Recusas());

    TMDFeEnvEvento &servico = fiscal.WebServices().ServicoEvento();
    EXPECT_EQ(135, servico.cStat);
    const TInfEventoCollectionItem &evento = fiscal.EventoMDFe().Evento[0];
    EXPECT_EQ(QStringLiteral("ID110112") + chave + QStringLiteral("01"), evento.InfEvento.Id);
    EXPECT_EQ(135, evento.RetInfEvento.cStat);
    EXPECT_FALSE(evento.RetInfEvento.nProt.isEmpty());
    // At the authority, the manifest moves to 132 and records the event as code|sequence.
    EXPECT_EQ(132, sefaz.Manifesto(chave)->cStat);
    EXPECT_EQ(QStringList{QStringLiteral("110112|1")}, sefaz.Manifesto(chave)->eventos);

    // Its procEventoMDFe file, in the closing events' folder, valid.
    const QString arquivo = evento.RetInfEvento.NomeArquivo;
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral("/110112") + chave + QStringLiteral("01-procEventoMDFe.xml")))
        << arquivo.toStdString();
    // Closing events are saved under the MDFe/Eventos folder of the program.
    EXPECT_TRUE(arquivo.startsWith(programa.file(QStringLiteral("MDFe/Eventos"))));
    const QString xml = LerArquivo(arquivo);
    EXPECT_EQ(QStringList(), ErrosDeEsquema(xml, QStringLiteral("mdfe/procEventoMDFe_v3.00.xsd"))) << xml.toStdString();
    // The stored return XML equals the file's content from the procEventoMDFe element onward.
    EXPECT_EQ(evento.RetInfEvento.XML, xml.mid(xml.indexOf(QLatin1String("<procEventoMDFe"))));

    // The situation of a closed manifest: the closing's protocol.
    TMDFeConsulta &consulta = fiscal.WebServices().ServicoConsulta();
    consulta.chMDFe = chave;
    ASSERT_TRUE(consulta.Executar()) << consulta.Mensagem.toStdString();
    EXPECT_EQ(132, consulta.cStat);
    // For a closed manifest, the query reports the closing's protocol rather than the
    // authorization's.
    EXPECT_EQ(evento.RetInfEvento.nProt, consulta.nProt);
    EXPECT_NE(protocoloAutorizacao, consulta.nProt);
    // The query also updates the local manifest's status.
    EXPECT_EQ(132, manifesto.cStat());
    EXPECT_TRUE(consulta.TextoMDFeDFe.contains(QLatin1String("<procEventoMDFe versao=\"3.00\"")));
    // The query's answer is saved beside the manifest as <key>-MDFeDFe.xml.
    EXPECT_TRUE(QFile::exists(manifesto.CalcularPathArquivo() + chave + QStringLiteral("-MDFeDFe.xml")));

    // A closed manifest cannot be closed again.
    TInfEvento &outro = NovoEvento(manifesto, TfscTpEvento::teEncerramento);
    // Sequence 2 with the authorization protocol makes a second closing, which the authority
    // refuses with 609.
    outro.nSeqEvento = 2;
    outro.detEvento.nProt = protocoloAutorizacao;
    EXPECT_FALSE(EnviarEvento(32));
    EXPECT_EQ(609, servico.cStat);
}

TEST_F(EventosMDFeTeste, CancelamentoRegistradoEAConsultaMudaSoOStatusDoManifesto)
{
    Manifesto &manifesto = Autorizado(211);
    const QString xmlAutorizado = manifesto.XMLOriginal();
    NovoEvento(manifesto, TfscTpEvento::teCancelamento);
    ASSERT_TRUE(EnviarEvento(41)) << fiscal.WebServices().ServicoEvento().Mensagem.toStdString();
    EXPECT_EQ(QStringList(), sefaz.Recusas());
    const TInfEventoCollectionItem &evento = fiscal.EventoMDFe().Evento[0];
    const QString xml = LerArquivo(evento.RetInfEvento.NomeArquivo);
    EXPECT_TRUE(evento.RetInfEvento.NomeArquivo.contains(QLatin1String("-procEventoMDFe.xml")));
    EXPECT_EQ(QStringList(), ErrosDeEsquema(xml, QStringLiteral("mdfe/procEventoMDFe_v3.00.xsd")));
    EXPECT_TRUE(xml.contains(QLatin1String("<xJust>Carga transferida para outro veiculo</xJust>")));
    // At the authority, cancellation moves the manifest to 101.
    EXPECT_EQ(101, sefaz.Manifesto(manifesto.NumID())->cStat);

    TMDFeConsulta &consulta = fiscal.WebServices().ServicoConsulta();
    consulta.chMDFe = manifesto.NumID();
    ASSERT_TRUE(consulta.Executar());
    EXPECT_EQ(101, consulta.cStat);
    EXPECT_EQ(evento.RetInfEvento.nProt, consulta.nProt);
    EXPECT_EQ(101, manifesto.cStat());
    // Only the status changes; the authorised XML kept by the manifest stays the same.
    EXPECT_EQ(xmlAutorizado, manifesto.XMLOriginal());
}

TEST_F(EventosMDFeTeste, SolicitacaoDeDoisEventosRecusadaAntesDeAssinar)
{
    Manifesto &manifesto = Autorizado(221);
    NovoEvento(manifesto, TfscTpEvento::teEncerramento);
    // A second event added straight to the list, so the request holds two.
    TInfEvento &segundo = fiscal.EventoMDFe().Evento.Add().InfEvento;
    segundo.chMDFe = manifesto.NumID();
    segundo.tpEvento = TfscTpEvento::teCancelamento;
    // Cleared so that only messages from this send are checked.
    log.clear();

    EXPECT_EQ(QStringLiteral("Uma solicitação de evento do MDF-e leva um único evento. Quantidade atual: 2"),
              MensagemDe([&] { EnviarEvento(51); }));
    // The refusal happens before any call reaches the authority.
    EXPECT_EQ(0, sefaz.Chamadas(SM::Evento));
    // The first event got no Id, so the check ran before signing.
    EXPECT_TRUE(fiscal.EventoMDFe().Evento[0].InfEvento.Id.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("ERRO: Uma solicitação de evento do MDF-e leva um único evento. "
                                            "Quantidade atual: 2")));
    // The manifest is still authorised at the authority, since nothing was sent.
    EXPECT_EQ(100, sefaz.Manifesto(manifesto.NumID())->cStat);
}

TEST_F(EventosMDFeTeste, EventoInvalidoRecusadoPeloEsquemaAntesDeEnviar)
{
    Manifesto &manifesto = Autorizado(231);
    // A justification this short fails the event schema, so the send is refused locally.
    NovoEvento(manifesto, TfscTpEvento::teCancelamento).detEvento.xJust = QStringLiteral("curta");
    const QString mensagem = MensagemDe([&] { EnviarEvento(61); });
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Falha na validação dos dados do Evento: "))) << mensagem.toStdString();
    EXPECT_EQ(0, sefaz.Chamadas(SM::Evento));
}

TEST_F(EventosMDFeTeste, ConsultaDosNaoEncerradosListaOsAbertosDoCNPJ)
{
    const QString primeiro = Autorizado(241).NumID();
    // The component's list is emptied between authorizations; the query below depends only on the
    // authority's records.
    fiscal.Manifestos().Clear();
    const QString segundo = Autorizado(242).NumID();
    fiscal.Manifestos().Clear();

    TMDFeConsultaMDFeNaoEnc &consulta = fiscal.WebServices().ServicoNaoEncerrados();
    // A formatted CNPJ is accepted.
    consulta.CNPJ = QStringLiteral("11.222.333/0001-81");
    ASSERT_TRUE(consulta.Executar()) << consulta.Msg.toStdString();
    EXPECT_EQ(QStringList(), sefaz.Recusas());
    // 111 means manifests were found: the two authorised above, in the order they were authorised.
    EXPECT_EQ(111, consulta.cStat);
    // The authority's reason goes to Msg, and Mensagem stays empty on success.
    EXPECT_EQ(consulta.xMotivo, consulta.Msg);
    EXPECT_TRUE(consulta.Mensagem.isEmpty());
    ASSERT_EQ(2, consulta.Quantidade());
    EXPECT_EQ((QStringList{primeiro, segundo}),
              (QStringList{consulta.InfMDFe(0).chMDFe, consulta.InfMDFe(1).chMDFe}));
    EXPECT_EQ(sefaz.Manifesto(primeiro)->nProt, consulta.InfMDFe(0).nProt);

    // A CNPJ with no open manifests gets 112 and an empty list.
    consulta.CNPJ = QStringLiteral("04088208000165");
    ASSERT_TRUE(consulta.Executar());
    EXPECT_EQ(112, consulta.cStat);
    EXPECT_EQ(0, consulta.Quantidade());
}

TEST_F(EventosMDFeTeste, DistribuicaoTrazOManifestoAutorizado)
{
    const QString chave = Autorizado(251).NumID();
    TDistribuicaoDFe &distribuicao = fiscal.WebServices().ServicoDistribuicao();
    distribuicao.CNPJCPF = QString::fromLatin1(TestCertificates::kCNPJ);
    // NSU "0" asks for everything from the start, which brings back the manifest just authorised.
    distribuicao.ultNSU = QStringLiteral("0");
    ASSERT_TRUE(distribuicao.Executar()) << distribuicao.Mensagem.toStdString();
    EXPECT_EQ(138, distribuicao.RetDistDFeInt().cStat);
    // Each document received is listed by its saved file name, <key>-mdfe.xml.
    EXPECT_EQ(QStringList{chave + QStringLiteral("-mdfe.xml")}, distribuicao.ListaArquivos);
    // Saved in the download folder, apart from the issued manifests.
    EXPECT_TRUE(ArquivosEm(QStringLiteral("MDFe")).contains(chave + QStringLiteral("-mdfe.xml")));
    // The saved file is the processed manifest with its protocol, so it contains mdfeProc.
    EXPECT_TRUE(LerArquivo(programa.file(QStringLiteral("MDFe/") + chave + QStringLiteral("-mdfe.xml")))
                    .contains(QLatin1String("<mdfeProc")));
}
