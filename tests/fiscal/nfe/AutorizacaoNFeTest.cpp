/*
 * Drives the NF-e component's web services against a local test authority. The tests cover service
 * status, batch authorisation with receipt polling and in synchronous mode, rejection, denial,
 * duplicate keys, a lost answer, digest checks, batch limits, timeouts and refused reentrant
 * calls. Each test builds invoices through the fixture and programs the authority's answers before
 * sending. It then checks the invoices' status, the authority's record of requests and the saved
 * nfeProc files against the procNFe schema. The authority counts calls per service, so the tests
 * also prove which services were never reached.
 */
#include "NFeFabrica.h"
#include "ServicosNFeTeste.h"
#include "ValidadorEsquema.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNFeRetRecepcao.h"
#include "fiscal/nfe/uNFeStatusServico.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uWebServices.h"

#include "fiscal/dfe/EFiscalDFeException.h"
#include "fiscal/nfe/uEventoNFe.h"

#include "support/Excecoes.h"
#include "support/FiscalFixtures.h"

using S = TestTaxAuthorityNFe::Servico;

namespace {

// Path of the procNFe 4.00 schema, given to ValidarContraEsquema for each saved nfeProc.
QString EsquemaProcNFe()
{
    return FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/procNFe_v4.00.xsd"));
}

} // namespace

TEST_F(ServicosNFeTeste, StatusDoServicoEmOperacao)
{
    TNFeStatusServico &status = fiscal.WebServices().ServicoStatus();
    ASSERT_TRUE(status.Executar()) << status.Mensagem.toStdString();
    EXPECT_EQ(107, status.cStat);
    EXPECT_EQ(QStringLiteral("Serviço em Operação"), status.xMotivo);
    EXPECT_EQ(35, status.cUF);
    EXPECT_EQ(1, status.tMed);
    EXPECT_EQ(QStringLiteral("4.00"), status.versao);
    EXPECT_EQ(TStatusFiscalNFe::stIdle, fiscal.Status());
    // An empty Recusas list means the test authority rejected none of the requests it received.
    EXPECT_EQ(QStringList(), sefaz.Recusas());
    // The request went to the state's status service, without a SOAP header.
    const QList<TestTaxAuthority::Requisicao> pedidos = sefaz.Requisicoes();
    ASSERT_EQ(1, pedidos.size());
    EXPECT_EQ(QByteArrayLiteral("/ws/NFeStatusServico4.asmx"), pedidos[0].caminho);
    EXPECT_FALSE(pedidos[0].corpo.contains("Header"));
    EXPECT_TRUE(log.join(u'\n').contains(QStringLiteral("Status Código: 107")));

    // A status other than 107 makes Executar return false without raising, while cStat and
    // Mensagem are still filled from the answer.
    sefaz.DefinirStatusServico(108, QStringLiteral("Serviço Paralisado Momentaneamente (curto prazo)"));
    EXPECT_FALSE(status.Executar());
    EXPECT_EQ(108, status.cStat);
    EXPECT_TRUE(status.Mensagem.startsWith(QStringLiteral("Serviço Paralisado")));
}

TEST_F(ServicosNFeTeste, LoteDeTresAutorizadoDepoisDeUmaRespostaEmProcessamento)
{
    // One "in processing" reply means the receipt is polled twice, which is why two RetAutorizacao
    // calls are expected below.
    sefaz.DefinirConsultasEmProcessamento(1);
    for (int numero : {101, 102, 103})
        NovaNota(numero);
    QList<TStatusFiscalNFe> estados;
    fiscal.OnStatusChange = [&] { estados.append(fiscal.Status()); };

    TDocumentosNaoConfirmados pendentes;
    ASSERT_TRUE(fiscal.Enviar(1, false, false, false, &pendentes));
    EXPECT_TRUE(pendentes.isEmpty());
    EXPECT_EQ(1, sefaz.Chamadas(S::Autorizacao));
    EXPECT_EQ(2, sefaz.Chamadas(S::RetAutorizacao));
    EXPECT_EQ(QStringList(), sefaz.Recusas());
    // Each phase, sending and then polling, raises its own status and returns to idle before the
    // next phase starts.
    EXPECT_EQ((QList<TStatusFiscalNFe>{TStatusFiscalNFe::stNFeRecepcao, TStatusFiscalNFe::stIdle,
                                       TStatusFiscalNFe::stNfeRetRecepcao, TStatusFiscalNFe::stIdle}),
              estados);

    for (int i = 0; i < 3; ++i) {
        NotaFiscal &nota = fiscal.NotasFiscais()[i];
        const auto registrada = sefaz.Nota(nota.NumID());
        ASSERT_TRUE(registrada.has_value());
        EXPECT_TRUE(nota.Confirmada());
        EXPECT_EQ(100, nota.NFe().procNFe.cStat);
        EXPECT_EQ(registrada->nProt, nota.NFe().procNFe.nProt);
        // The protocol's digVal must equal the invoice's own signature digest.
        EXPECT_EQ(nota.NFe().signature.DigestValue, nota.NFe().procNFe.digVal);
        // The saved file is the nfeProc: the signed invoice with its signed protocol.
        const QString gravado = LerArquivo(ArquivoDaNota(nota));
        EXPECT_TRUE(gravado.contains(QStringLiteral("<nfeProc versao=\"4.00\"")));
        EXPECT_EQ(QStringList(), ValidarContraEsquema(gravado, EsquemaProcNFe())) << nota.NumID().toStdString();
        // The file equals an XML declaration followed by the part of XMLOriginal that begins at
        // <nfeProc.
        EXPECT_EQ(gravado, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
                               + nota.XMLOriginal().mid(nota.XMLOriginal().indexOf(QLatin1String("<nfeProc"))));
    }
    EXPECT_EQ(QStringLiteral("Autorizado o uso da NF-e"), fiscal.WebServices().ServicoRetorno().Mensagem);
}

TEST_F(ServicosNFeTeste, RejeicaoEDenegacaoSeDistinguemPeloStatus)
{
    sefaz.DefinirConsultasEmProcessamento(0);
    NotaFiscal &autorizada = NovaNota(201);
    NotaFiscal &rejeitada = NovaNota(202);
    NotaFiscal &denegada = NovaNota(203);
    // Signing happens before the authority is told which keys to reject or deny, so the keys it is
    // given are those of the signed invoices.
    fiscal.NotasFiscais().Assinar();
    sefaz.Rejeitar(rejeitada.NumID(), 778, QStringLiteral("Rejeição: Informado NCM inexistente [nItem:1]"));
    sefaz.Denegar(denegada.NumID(), 302);

    TDocumentosNaoConfirmados pendentes;
    // Enviar returns true because at least one invoice of the batch is confirmed. The fifth
    // argument receives the ones that were not.
    ASSERT_TRUE(fiscal.Enviar(2, false, false, false, &pendentes));

    EXPECT_EQ(100, autorizada.cStat());
    // A denied invoice is confirmed (its number is used) and gets its nfeProc;
    // a rejected one keeps its protocol data and no file of its own.
    EXPECT_EQ(302, denegada.cStat());
    EXPECT_TRUE(denegada.Confirmada());
    EXPECT_FALSE(denegada.NFe().procNFe.nProt.isEmpty());
    EXPECT_TRUE(LerArquivo(ArquivoDaNota(denegada)).contains(QStringLiteral("<cStat>302</cStat>")));
    EXPECT_EQ(778, rejeitada.cStat());
    EXPECT_FALSE(rejeitada.Confirmada());
    EXPECT_TRUE(rejeitada.NFe().procNFe.nProt.isEmpty());
    EXPECT_FALSE(LerArquivo(ArquivoDaNota(rejeitada)).contains(QStringLiteral("nfeProc")));

    // The one not confirmed is handed to the caller beside the true result.
    ASSERT_EQ(1, pendentes.size());
    EXPECT_EQ(rejeitada.NumID(), pendentes[0].chave);
    EXPECT_EQ(202, pendentes[0].numero);
    EXPECT_EQ(778, pendentes[0].cStat);
    EXPECT_EQ(pendentes.size(), fiscal.NaoConfirmadas().size());
    // Each unconfirmed invoice appears as "number->cStat-reason" on its own CRLF-ended line.
    EXPECT_EQ(QStringLiteral("Nota(s) não confirmadas:\r\n202->778-Rejeição: Informado NCM inexistente [nItem:1]\r\n"),
              fiscal.WebServices().ServicoRetorno().Mensagem);
}

TEST_F(ServicosNFeTeste, LoteSemNenhumaNotaConfirmadaFalhaComALista)
{
    sefaz.DefinirConsultasEmProcessamento(0);
    NotaFiscal &nota = NovaNota(210);
    fiscal.NotasFiscais().Assinar();
    sefaz.Rejeitar(nota.NumID(), 539, QStringLiteral("Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso"));
    EXPECT_EQ(QStringLiteral("Nota(s) não confirmadas:\r\n210->539-Rejeição: Duplicidade de NF-e, com diferença na "
                             "Chave de Acesso\r\n"),
              MensagemDe([&] { fiscal.Enviar(3, false); }));
    ASSERT_EQ(1, fiscal.NaoConfirmadas().size());
    EXPECT_EQ(539, fiscal.NaoConfirmadas()[0].cStat);
}

TEST_F(ServicosNFeTeste, AutorizacaoSincrona)
{
    NotaFiscal &nota = NovaNota(301);
    // The third argument selects the synchronous mode: the request carries indSinc 1 and the
    // protocol comes in the answer, so no receipt is polled.
    ASSERT_TRUE(fiscal.Enviar(4, false, true));
    EXPECT_EQ(1, sefaz.Chamadas(S::Autorizacao));
    EXPECT_EQ(0, sefaz.Chamadas(S::RetAutorizacao));
    EXPECT_TRUE(sefaz.Requisicoes()[0].corpo.contains("<indSinc>1</indSinc>"));
    EXPECT_EQ(100, nota.cStat());
    EXPECT_EQ(sefaz.Nota(nota.NumID())->nProt, nota.NFe().procNFe.nProt);
    const QString gravado = LerArquivo(ArquivoDaNota(nota));
    EXPECT_EQ(QStringList(), ValidarContraEsquema(gravado, EsquemaProcNFe()));
    EXPECT_TRUE(fiscal.NaoConfirmadas().isEmpty());
}

TEST_F(ServicosNFeTeste, SegundoEnvioDaMesmaChaveEhDuplicidade)
{
    sefaz.DefinirConsultasEmProcessamento(0);
    NotaFiscal &nota = NovaNota(401);
    ASSERT_TRUE(fiscal.Enviar(5, false));
    const QString protocolo = nota.NFe().procNFe.nProt;

    // The same invoice loaded again from its signed text, as another
    // workstation would hold it, and sent again.
    const QString assinado = nota.XMLAssinadoAtual();
    fiscal.NotasFiscais().Clear();
    NotaFiscal &copia = fiscal.NotasFiscais().Add();
    copia.LerXML(assinado);
    // Clearing the protocol data keeps the copy from looking authorised. A copy that holds its
    // authorisation would be refused locally, as the end of RespostaPerdidaDepoisDaAutorizacao
    // shows, and would never reach the authority.
    copia.NFe().procNFe = TProcNFe();
    const QString antes = LerArquivo(ArquivoDaNota(copia));
    const QString mensagem = MensagemDe([&] { fiscal.Enviar(6, false); });
    // The duplicate rejection quotes the protocol of the first authorisation.
    EXPECT_TRUE(mensagem.startsWith(
        QStringLiteral("Nota(s) não confirmadas:\r\n401->204-Rejeição: Duplicidade de NF-e [nProt:%1][dhAut:").arg(protocolo)))
        << mensagem.toStdString();
    EXPECT_EQ(204, copia.cStat());
    EXPECT_EQ(1, sefaz.QuantidadeDeNotas());
    // The authority keeps one invoice for the key, and the refused resend leaves the saved file as
    // it was.
    EXPECT_EQ(antes, LerArquivo(ArquivoDaNota(copia)));
}

TEST_F(ServicosNFeTeste, RespostaPerdidaDepoisDaAutorizacao)
{
    sefaz.DefinirConsultasEmProcessamento(0);
    NotaFiscal &nota = NovaNota(501);
    // The authority authorises the batch and the connection drops before
    // its answer arrives.
    sefaz.Programar(S::Autorizacao, {0, true, 0});
    EXPECT_THROW(fiscal.Enviar(7, false), EFiscalDFeException);
    ASSERT_TRUE(sefaz.Nota(nota.NumID()).has_value());
    // No answer arrived, so the invoice holds no status and its file holds only the signed
    // invoice.
    EXPECT_EQ(0, nota.cStat());
    const QString arquivo = ArquivoDaNota(nota);
    const QString assinada = LerArquivo(arquivo);
    EXPECT_FALSE(assinada.contains(QStringLiteral("nfeProc")));

    // Sent again before anyone asks: the authority answers it is a duplicate
    // and nothing changes on disk.
    EXPECT_THROW(fiscal.Enviar(8, false), EFiscalDFeException);
    EXPECT_EQ(204, nota.cStat());
    EXPECT_EQ(assinada, LerArquivo(arquivo));
    EXPECT_EQ(1, sefaz.QuantidadeDeNotas());

    // The situation query brings the protocol and writes the nfeProc.
    ASSERT_TRUE(fiscal.Consultar());
    EXPECT_EQ(100, nota.cStat());
    EXPECT_EQ(sefaz.Nota(nota.NumID())->nProt, nota.NFe().procNFe.nProt);
    const QString processada = LerArquivo(arquivo);
    EXPECT_EQ(QStringList(), ValidarContraEsquema(processada, EsquemaProcNFe()));

    // Now it holds its authorisation: a send is refused before anything is
    // signed or sent, and the file stays as it is.
    const int envios = sefaz.Chamadas(S::Autorizacao);
    const QString mensagem = MensagemDe([&] { fiscal.Enviar(9, false); });
    EXPECT_TRUE(mensagem.contains(QStringLiteral("já está autorizada"))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(nota.NFe().procNFe.nProt));
    EXPECT_EQ(envios, sefaz.Chamadas(S::Autorizacao));
    EXPECT_EQ(100, nota.cStat());
    EXPECT_EQ(processada, LerArquivo(arquivo));
}

TEST_F(ServicosNFeTeste, ProtocoloComDigestDivergenteEhRecusadoSozinho)
{
    sefaz.DefinirConsultasEmProcessamento(0);
    NotaFiscal &boa = NovaNota(601);
    NotaFiscal &outra = NovaNota(602);
    fiscal.NotasFiscais().Assinar();
    // The authority will answer with a protocol whose digest differs from the invoice's signature.
    sefaz.DivergirDigest(outra.NumID());

    TDocumentosNaoConfirmados pendentes;
    ASSERT_TRUE(fiscal.Enviar(10, false, false, false, &pendentes));
    EXPECT_EQ(100, boa.cStat());
    EXPECT_TRUE(LerArquivo(ArquivoDaNota(boa)).contains(QStringLiteral("<nfeProc")));

    // The refused protocol is not attached: no protocol data, no nfeProc.
    EXPECT_EQ(0, outra.cStat());
    EXPECT_TRUE(outra.NFe().procNFe.nProt.isEmpty());
    EXPECT_FALSE(LerArquivo(ArquivoDaNota(outra)).contains(QStringLiteral("nfeProc")));
    ASSERT_EQ(1, pendentes.size());
    const QString protocolo = sefaz.Nota(outra.NumID())->nProt;
    EXPECT_EQ(outra.NumID(), pendentes[0].chave);
    EXPECT_EQ(protocolo, pendentes[0].nProt);
    // The reason is produced locally from the key, not taken from the authority's answer.
    EXPECT_EQ(QStringLiteral("DigestValue do documento ") + outra.NumID() + QStringLiteral(" não confere."),
              pendentes[0].xMotivo);
    const QString mensagem = fiscal.WebServices().ServicoRetorno().Mensagem;
    EXPECT_TRUE(mensagem.contains(outra.NumID()) && mensagem.contains(protocolo)) << mensagem.toStdString();

    // With the check off (a setting, on by default) the protocol is taken.
    fiscal.NotasFiscais().Clear();
    NotaFiscal &terceira = NovaNota(603);
    fiscal.NotasFiscais().Assinar();
    sefaz.DivergirDigest(terceira.NumID());
    // ValidarDigest is the check; turning it off lets the mismatching protocol be attached.
    fiscal.Configuracoes().Geral().ValidarDigest = false;
    ASSERT_TRUE(fiscal.Enviar(11, false));
    EXPECT_EQ(100, terceira.cStat());
}

TEST_F(ServicosNFeTeste, ProtocoloSincronoComDigestDivergenteFalhaComChaveEProtocolo)
{
    NotaFiscal &nota = NovaNota(610);
    fiscal.NotasFiscais().Assinar();
    sefaz.DivergirDigest(nota.NumID());
    // In synchronous mode the only invoice goes unconfirmed, so the call raises. The message
    // carries both the key and the refused protocol.
    const QString mensagem = MensagemDe([&] { fiscal.Enviar(12, false, true); });
    EXPECT_TRUE(mensagem.contains(QStringLiteral("DigestValue do documento ") + nota.NumID() + QStringLiteral(" não confere.")));
    EXPECT_TRUE(mensagem.contains(sefaz.Nota(nota.NumID())->nProt)) << mensagem.toStdString();
    EXPECT_EQ(0, nota.cStat());
    ASSERT_EQ(1, fiscal.NaoConfirmadas().size());
}

TEST_F(ServicosNFeTeste, MotivoComCaracteresEspeciaisFicaEscapadoNoNFeProc)
{
    sefaz.DefinirConsultasEmProcessamento(0);
    const QString motivo = QStringLiteral("Autorizado o uso da NF-e <teste> & \"aspas\"");
    sefaz.DefinirMotivoAutorizacao(motivo);
    NotaFiscal &nota = NovaNota(620);
    ASSERT_TRUE(fiscal.Enviar(13, false));
    EXPECT_EQ(motivo, nota.Msg());
    const QString gravado = LerArquivo(ArquivoDaNota(nota));
    EXPECT_EQ(QStringList(), ValidarContraEsquema(gravado, EsquemaProcNFe()));
    // The reason is saved with XML escapes, and reading the file back below restores the original
    // text.
    EXPECT_TRUE(gravado.contains(QStringLiteral("&lt;teste&gt; &amp;")));

    // Read back, the invoice carries the same reason.
    fiscal.NotasFiscais().Clear();
    ASSERT_TRUE(fiscal.NotasFiscais().CarregarTexto(gravado, false));
    EXPECT_EQ(motivo, fiscal.NotasFiscais()[0].Msg());
}

TEST_F(ServicosNFeTeste, LimitesDoLoteRecusadosAntesDeAssinar)
{
    for (int i = 0; i < 51; ++i)
        NovaNota(700 + i);
    // 51 invoices exceed the limit of 50. The send is refused before signing, so the first invoice
    // has no signed text and no request is made.
    EXPECT_EQ(QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51"),
              MensagemDe([&] { fiscal.Enviar(14, false); }));
    EXPECT_TRUE(fiscal.NotasFiscais()[0].XMLAssinadoAtual().isEmpty());
    EXPECT_EQ(0, sefaz.Requisicoes().size());

    fiscal.NotasFiscais().Clear();
    EXPECT_EQ(QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"), MensagemDe([&] { fiscal.Enviar(15, false); }));

    for (int i = 0; i < 21; ++i) {
        TInfEvento &evento = fiscal.EventoNFe().Evento.Add().InfEvento;
        // Distinct sequence numbers leave the count of 21, one more than the 20 allowed, as the
        // only cause of the refusal.
        evento.tpEvento = TfscTpEvento::teCCe;
        evento.nSeqEvento = i + 1;
    }
    EXPECT_EQ(QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21"),
              MensagemDe([&] { fiscal.EnviarEvento(1); }));
    // An empty Id shows the refused events were never prepared for sending.
    EXPECT_TRUE(fiscal.EventoNFe().Evento[0].InfEvento.Id.isEmpty());
    EXPECT_EQ(0, sefaz.Requisicoes().size());
}

TEST_F(ServicosNFeTeste, LoteAcimaDoTamanhoMaximoNaoEhEnviado)
{
    // Thirty invoices of 25 items with a long additional text pass 500 KB.
    for (int i = 0; i < 30; ++i) {
        TNFe &nfe = NovaNota(800 + i).NFe();
        nfe.infAdic.infCpl = QString(4000, u'x');
        // Adds 24 more items to each invoice, on top of 4000 characters of additional text, which
        // alone makes 120000 characters across the 30 invoices.
        for (int item = 1; item < 25; ++item)
            NovoItem(nfe, QStringLiteral("5102"), Moeda(1), 10.0, Moeda(10));
    }
    const QString mensagem = MensagemDe([&] { fiscal.Enviar(16, false); });
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ")))
        << mensagem.toStdString();
    // The size limit is checked before the authorisation service is called.
    EXPECT_EQ(0, sefaz.Chamadas(S::Autorizacao));
}

TEST_F(ServicosNFeTeste, RespostaAlemDoTempoLimiteDaUmErroClaro)
{
    fiscal.Configuracoes().WebServices().SetTimeOut(1000);
    // The authority answers after 3000 ms, later than the 1000 ms timeout.
    sefaz.Programar(S::Status, {3000, false, 0});
    const QString mensagem = MensagemDe([&] { fiscal.WebServices().ServicoStatus().Executar(); });
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante "
                                                   "tente novamente.\r\n")))
        << mensagem.toStdString();
    // The fixed prefix is 79 characters, so a length over 80 proves that details follow it.
    EXPECT_GT(mensagem.size(), 80);
    EXPECT_EQ(TStatusFiscalNFe::stIdle, fiscal.Status());

    // A failure of the server is told the same way, with the HTTP status.
    sefaz.Programar(S::Status, {0, false, 503});
    const QString falha = MensagemDe([&] { fiscal.WebServices().ServicoStatus().Executar(); });
    EXPECT_TRUE(falha.contains(QStringLiteral("503"))) << falha.toStdString();
}

TEST_F(ServicosNFeTeste, UmaChamadaPorVezNoComponente)
{
    sefaz.DefinirConsultasEmProcessamento(1);
    NotaFiscal &nota = NovaNota(900);
    QStringList recusas;
    // A handler that lets pending messages run may start another call while
    // the batch is polled: it is refused and the send goes on untouched.
    fiscal.OnStatusChange = [&] {
        // Acts only while the receipt is polled, when the batch is already at the authority.
        if (fiscal.Status() != TStatusFiscalNFe::stNfeRetRecepcao)
            return;
        recusas << MensagemDe([&] { fiscal.Enviar(18, false); });
        recusas << MensagemDe([&] { fiscal.WebServices().ServicoStatus().Executar(); });
        recusas << MensagemDe([&] { fiscal.Consultar(nota.NumID()); });
    };
    ASSERT_TRUE(fiscal.Enviar(17, false));
    EXPECT_EQ(100, nota.cStat());
    ASSERT_EQ(3, recusas.size());
    for (const QString &recusa : recusas)
        EXPECT_EQ(QStringLiteral("Já existe uma operação do componente NF-e em andamento. Aguarde o seu término e tente "
                                 "novamente."),
                  recusa);
    EXPECT_EQ(1, sefaz.Chamadas(S::Autorizacao));
    // The nested status call was refused before it reached the authority, and the nested Enviar
    // left the list with its one invoice.
    EXPECT_EQ(0, sefaz.Chamadas(S::Status));
    EXPECT_EQ(1, fiscal.NotasFiscais().Count());

    // Once the call ended the component takes the next one.
    fiscal.OnStatusChange = nullptr;
    EXPECT_TRUE(fiscal.WebServices().ServicoStatus().Executar());
}

// A payment of means "99" (other) needs its description (xPag): the
// authority refuses it without one (441), as the national ones do, and
// authorises it with one, which the nfeProc keeps.
TEST_F(ServicosNFeTeste, PagamentoOutrosSemDescricaoRecusado441)
{
    sefaz.DefinirConsultasEmProcessamento(0);
    struct Caso {
        int numero;
        QString xPag;
        int cStat;
    };
    for (const Caso &caso : {Caso{220, QString(), 441}, Caso{221, QStringLiteral("CREDIARIO PROPRIO"), 100}}) {
        SCOPED_TRACE(caso.numero);
        fiscal.NotasFiscais().Clear();
        NotaFiscal &nota = NovaNota(caso.numero);
        TNFe &nfe = nota.NFe();
        // Replaces the fixture's payments with a single one, so that xPag is the only thing that
        // differs between the two cases.
        nfe.pag.Clear();
        TpagCollectionItem &pag = nfe.pag.Add();
        pag.tPag = TfscFormaPagamento::fpOutro;
        pag.xPag = caso.xPag;
        // The payment covers the invoice total, so the amount cannot be the cause of a refusal.
        pag.vPag = nfe.total.ICMSTot.vNF;
        TDocumentosNaoConfirmados pendentes;
        try {
            fiscal.Enviar(caso.numero, false, false, false, &pendentes);
        } catch (const std::exception &) {
            // A batch without a confirmed invoice raises; its status is read below.
        }
        EXPECT_EQ(caso.cStat, nota.cStat()) << nota.Msg().toStdString();
        if (caso.cStat == 441) {
            EXPECT_TRUE(nota.Msg().contains(QStringLiteral("xPag"))) << nota.Msg().toStdString();
            continue;
        }
        const QString processada = LerArquivo(ArquivoDaNota(nota));
        // xPag must follow tPag directly in the saved nfeProc.
        EXPECT_TRUE(processada.contains(QStringLiteral("<tPag>99</tPag><xPag>CREDIARIO PROPRIO</xPag>")))
            << processada.toStdString();
        EXPECT_EQ(QStringList(), ValidarContraEsquema(processada, EsquemaProcNFe()));
    }
}
