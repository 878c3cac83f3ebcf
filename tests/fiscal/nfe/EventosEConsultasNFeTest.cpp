/*
 * Drives the NF-e component (fiscal) against the simulated tax authority (sefaz) of
 * ServicosNFeTeste, for events, consultations and number voiding. EventosNFeTeste first authorises
 * an invoice and keeps it in the list, then adds events to fiscal.EventoNFe() through its helpers.
 * Events with no key take it from that loaded invoice when EnviarEvento runs. Each test checks the
 * answer codes, the procEvento or procInut files written under the program's folders, and what
 * sefaz recorded: its calls, refusals and stored invoices. The last test runs every service once
 * and validates each answer sefaz gave against its schema.
 */
#include "ServicosNFeTeste.h"
#include "ValidadorEsquema.h"

#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uEventoNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNFeConsulta.h"
#include "fiscal/nfe/uNFeEnvEvento.h"
#include "fiscal/nfe/uInutNFe.h"
#include "fiscal/nfe/uNFeInutilizacao.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uRetEventoNFe.h"
#include "fiscal/nfe/uWebServices.h"

#include "support/Excecoes.h"
#include "support/FiscalFixtures.h"
#include "support/TestCertificates.h"
#include "support/TestTaxAuthorityXml.h"

#include <QDate>
#include <QFile>

using S = TestTaxAuthorityNFe::Servico;

// The event tests start from an authorised invoice of the list.
class EventosNFeTeste : public ServicosNFeTeste {
protected:
    // An invoice authorised (synchronously) and kept in the list.
    NotaFiscal &NotaAutorizada(int Numero)
    {
        NotaFiscal &nota = NovaNota(Numero);
        TDocumentosNaoConfirmados pendentes;
        // EXPECT rather than ASSERT: a failed send still returns the note, and the calling test's
        // checks then fail on it.
        EXPECT_TRUE(fiscal.Enviar(Numero, false, true, false, &pendentes));
        EXPECT_EQ(100, nota.cStat());
        return nota;
    }

    TInfEventoCollectionItem &NovoEvento(TfscTpEvento Tipo, int Sequencia, const QString &Chave = QString())
    {
        TInfEventoCollectionItem &item = fiscal.EventoNFe().Evento.Add();
        item.InfEvento.tpEvento = Tipo;
        item.InfEvento.nSeqEvento = Sequencia;
        // An empty key is left for the component to fill from the loaded invoice, as the first
        // test shows.
        item.InfEvento.chNFe = Chave;
        item.InfEvento.dhEvento = DataHoraFiscal(QDate::currentDate(), QTime(11, 0));
        return item;
    }

    TInfEventoCollectionItem &CartaDeCorrecao(int Sequencia, const QString &Chave = QString())
    {
        TInfEventoCollectionItem &item = NovoEvento(TfscTpEvento::teCCe, Sequencia, Chave);
        // The & and the accent test escaping in the written XML, and the sequence number keeps
        // each letter's text distinct.
        item.InfEvento.detEvento.xCorrecao = QStringLiteral("Correção %1 do endereço de entrega & do bairro").arg(Sequencia);
        return item;
    }

    TInfEventoCollectionItem &Cancelamento()
    {
        // No protocol is set: nProt is taken from the invoice's authorisation, as the first test
        // checks.
        TInfEventoCollectionItem &item = NovoEvento(TfscTpEvento::teCancelamento, 1);
        item.InfEvento.detEvento.xJust = QStringLiteral("Pedido cancelado pelo cliente antes da entrega");
        return item;
    }

    // The event inside a procEventoNFe file verifies (checked from outside
    // the program) and the file is valid against its schema.
    void ConferirProcEvento(const QString &Arquivo, const QString &Esquema)
    {
        const QString texto = LerArquivo(Arquivo);
        // An ASSERT here only leaves this helper; the calling test carries on.
        ASSERT_FALSE(texto.isEmpty()) << Arquivo.toStdString();
        EXPECT_EQ(QStringList(), ValidarContraEsquema(texto, FiscalFixtures::EsquemaFiscal(Esquema)));
        AutoridadeXml::Doc doc = AutoridadeXml::Ler(texto.toUtf8());
        ASSERT_TRUE(doc);
        xmlNode *evento = AutoridadeXml::Filho(xmlDocGetRootElement(doc.get()), "evento");
        // ConferirAssinatura checks the evento element against the test CA, outside the component;
        // an empty erro means it verified.
        EXPECT_EQ(QString(), AutoridadeXml::ConferirAssinatura(evento, TestCertificates::Instancia().caPem).erro);
    }
};

TEST_F(EventosNFeTeste, CancelamentoRegistradoComArquivoProcEvento)
{
    NotaFiscal &nota = NotaAutorizada(1001);
    Cancelamento();
    TDocumentosNaoConfirmados pendentes;
    // pendentes gets the events the authority did not confirm; here it must stay empty.
    ASSERT_TRUE(fiscal.EnviarEvento(1, &pendentes));
    EXPECT_TRUE(pendentes.isEmpty());
    EXPECT_EQ(QStringList(), sefaz.Recusas());

    // The component filled the event from the loaded invoice.
    const TInfEventoCollectionItem &item = fiscal.EventoNFe().Evento[0];
    EXPECT_EQ(nota.NumID(), item.InfEvento.chNFe);
    EXPECT_EQ(nota.NFe().procNFe.nProt, item.InfEvento.detEvento.nProt);
    // Id = ID + 110111 + key + 01, the same rule the unit tests of TEventoNFe pin.
    EXPECT_EQ(QStringLiteral("ID110111") + nota.NumID() + QStringLiteral("01"), item.InfEvento.Id);
    EXPECT_EQ(135, item.RetInfEvento.cStat);
    EXPECT_FALSE(item.RetInfEvento.nProt.isEmpty());
    // The authority's stored invoice moved to 101 after the event was registered with 135.
    EXPECT_EQ(101, sefaz.Nota(nota.NumID())->cStat);

    const QString arquivo = item.RetInfEvento.NomeArquivo;
    // The file name repeats the Id without its ID prefix, followed by -procEventoNFe.xml.
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral("110111") + nota.NumID() + QStringLiteral("01-procEventoNFe.xml")));
    EXPECT_TRUE(arquivo.startsWith(programa.file(QStringLiteral("NFe/Eventos"))));
    ConferirProcEvento(arquivo, QStringLiteral("nfe/evento_cancel/procEventoCancNFe_v1.00.xsd"));
    // Past its first 38 characters the file is exactly the answer's stored XML.
    EXPECT_EQ(LerArquivo(arquivo).mid(38), item.RetInfEvento.XML);
    // The cancellation's detail was checked against its own schema.
    EXPECT_TRUE(fiscal.GerarNomeArqSchemaEvento(TSchemaNFe::schEnvEventoCancNFe, 1.0)
                    .endsWith(QStringLiteral("evento_cancel/e110111_v1.00.xsd")));

    // The situation now answers cancelled, with the cancellation's protocol.
    ASSERT_TRUE(fiscal.Consultar());
    TNFeConsulta &consulta = fiscal.WebServices().ServicoConsulta();
    EXPECT_EQ(101, consulta.cStat);
    EXPECT_EQ(item.RetInfEvento.nProt, consulta.nProt);
    EXPECT_EQ(1, consulta.procEventoNFe().Count());
    EXPECT_EQ(101, nota.cStat());
}

TEST_F(EventosNFeTeste, CancelamentoForaDoPrazoTambemEhRegistrado)
{
    NotaFiscal &nota = NotaAutorizada(1002);
    // With this set, sefaz answers the cancellation with 155 instead of 135; the event must still
    // be filed and must still cancel the invoice.
    sefaz.DefinirCancelamentoForaDoPrazo(true);
    Cancelamento();
    ASSERT_TRUE(fiscal.EnviarEvento(2));
    const TRetInfEvento &resposta = fiscal.EventoNFe().Evento[0].RetInfEvento;
    EXPECT_EQ(155, resposta.cStat);
    ConferirProcEvento(resposta.NomeArquivo, QStringLiteral("nfe/evento_cancel/procEventoCancNFe_v1.00.xsd"));
    EXPECT_EQ(101, sefaz.Nota(nota.NumID())->cStat);
}

TEST_F(EventosNFeTeste, EventosSoGanhamArquivoQuandoRegistrados)
{
    NotaFiscal &nota = NotaAutorizada(1003);
    CartaDeCorrecao(1);
    ASSERT_TRUE(fiscal.EnviarEvento(3));
    ConferirProcEvento(fiscal.EventoNFe().Evento[0].RetInfEvento.NomeArquivo,
                       QStringLiteral("nfe/evento_cce/procCCeNFe_v1.00.xsd"));

    // A batch of three answered 135, 573 (the first letter again) and 135.
    fiscal.EventoNFe().Evento.Clear();
    // The list was cleared for a new batch; the second letter below reuses sequence 1, which is
    // already registered.
    CartaDeCorrecao(2);
    CartaDeCorrecao(1);
    CartaDeCorrecao(3);
    TDocumentosNaoConfirmados recusados;
    ASSERT_TRUE(fiscal.EnviarEvento(4, &recusados));
    const auto &eventos = fiscal.EventoNFe().Evento;
    EXPECT_EQ(135, eventos[0].RetInfEvento.cStat);
    EXPECT_EQ(573, eventos[1].RetInfEvento.cStat);
    EXPECT_EQ(135, eventos[2].RetInfEvento.cStat);
    EXPECT_FALSE(eventos[0].RetInfEvento.XML.isEmpty());
    EXPECT_TRUE(eventos[1].RetInfEvento.XML.isEmpty());
    // A refused event gets neither XML nor a file.
    EXPECT_TRUE(eventos[1].RetInfEvento.NomeArquivo.isEmpty());
    EXPECT_TRUE(QFile::exists(eventos[2].RetInfEvento.NomeArquivo));
    // Only the refused event is listed, with its key, event code, sequence and the authority's
    // reason.
    ASSERT_EQ(1, recusados.size());
    EXPECT_EQ(nota.NumID(), recusados[0].chave);
    EXPECT_EQ(QStringLiteral("110110"), recusados[0].tpEvento);
    EXPECT_EQ(1, recusados[0].numero);
    EXPECT_EQ(573, recusados[0].cStat);
    EXPECT_EQ(QStringLiteral("Rejeição: Duplicidade de Evento"), recusados[0].xMotivo);

    // A letter registered without a link to the invoice (136) is recorded too.
    fiscal.EventoNFe().Evento.Clear();
    // Forces 136 for the next letter on this key and code, to check that it is filed like 135.
    sefaz.ForcarResultadoDeEvento(nota.NumID(), QStringLiteral("110110"), 136,
                                  QStringLiteral("Evento registrado, mas não vinculado a NF-e"));
    CartaDeCorrecao(4);
    ASSERT_TRUE(fiscal.EnviarEvento(5));
    EXPECT_EQ(136, fiscal.EventoNFe().Evento[0].RetInfEvento.cStat);
    EXPECT_TRUE(QFile::exists(fiscal.EventoNFe().Evento[0].RetInfEvento.NomeArquivo));
}

TEST_F(EventosNFeTeste, CadaEventoTomaARespostaDaSuaChaveTipoESequencia)
{
    NotaFiscal &nota = NotaAutorizada(1004);
    // sefaz lists the answers in reverse, so matching by position would swap them.
    sefaz.InverterOrdemDasRespostasDeEventos(true);
    CartaDeCorrecao(1);
    CartaDeCorrecao(2);
    ASSERT_TRUE(fiscal.EnviarEvento(6));
    // The answer lists the second letter first: each event still takes its own.
    const auto &eventos = fiscal.EventoNFe().Evento;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(i + 1, eventos[i].RetInfEvento.nSeqEvento);
        EXPECT_EQ(135, eventos[i].RetInfEvento.cStat);
        EXPECT_TRUE(eventos[i].RetInfEvento.XML.contains(QStringLiteral("<nSeqEvento>%1</nSeqEvento>").arg(i + 1)));
        // The file name ends with 01 or 02 from the sequence, so the two letters never share a
        // file.
        EXPECT_TRUE(eventos[i].RetInfEvento.NomeArquivo.endsWith(
            QStringLiteral("110110") + nota.NumID() + QStringLiteral("0%1-procEventoNFe.xml").arg(i + 1)));
    }
    // Distinct protocols show each event kept its own answer, not a copy of one.
    EXPECT_NE(eventos[0].RetInfEvento.nProt, eventos[1].RetInfEvento.nProt);
}

TEST_F(EventosNFeTeste, EventoDeNotaNaoCarregadaRecusadoAntesDoEnvio)
{
    NotaAutorizada(1005);
    CartaDeCorrecao(1);
    // This event names a key that is not in the list. The whole batch is refused before anything
    // goes out, and sefaz sees no event call.
    NovoEvento(TfscTpEvento::teCCe, 1, QStringLiteral("35240111222333000181550010000000011000000013"));
    EXPECT_EQ(QStringLiteral("Não existe NFe com a chave [35240111222333000181550010000000011000000013] carregada"),
              MensagemDe([&] { fiscal.EnviarEvento(7); }));
    EXPECT_EQ(0, sefaz.Chamadas(S::Evento));
}

TEST_F(EventosNFeTeste, ConsultaDeChaveForaDaListaNaoMudaNada)
{
    NotaFiscal &nota = NotaAutorizada(1006);
    const QString chave = nota.NumID();
    // Clears the list, so the consulted key has no invoice in the component.
    fiscal.NotasFiscais().Clear();
    NotaFiscal &outra = NovaNota(1007);
    outra.GerarXML();
    const QStringList antes = ArquivosEm(QStringLiteral("NFe"));

    TNFeConsulta &consulta = fiscal.WebServices().ServicoConsulta();
    consulta.SetchNFe(chave);
    ASSERT_TRUE(consulta.Executar());
    EXPECT_EQ(100, consulta.cStat);
    EXPECT_EQ(sefaz.Nota(chave)->nProt, consulta.nProt);
    EXPECT_EQ(sefaz.Nota(chave)->digVal, consulta.protNFe().digVal);
    EXPECT_EQ(0, outra.cStat());
    // Consulting a key outside the list writes no file under NFe and leaves the other invoice
    // untouched, still at 0.
    EXPECT_EQ(antes, ArquivosEm(QStringLiteral("NFe")));

    // A key the authority does not hold.
    const QString desconhecida = outra.NumID();
    fiscal.NotasFiscais().Clear();
    consulta.SetchNFe(desconhecida);
    // outra was only generated, never sent, so sefaz does not hold it and answers 217.
    EXPECT_FALSE(consulta.Executar());
    EXPECT_EQ(217, consulta.cStat);
    // A key that is too short is refused when it is set, before any call.
    EXPECT_EQ(QStringLiteral("Chave \"123\" inválida."), MensagemDe([&] { consulta.SetchNFe(QStringLiteral("123")); }));
    EXPECT_EQ(QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"),
              MensagemDe([&] { fiscal.Consultar(); }));
}

TEST_F(EventosNFeTeste, InutilizacaoDeNumeros)
{
    const QString cnpj = QString::fromLatin1(TestCertificates::kCNPJ);
    const int ano = QDate::currentDate().year();
    // CNPJ, reason, year, model 55, series 1 and the range 2001 to 2003, which sefaz records
    // joined by |.
    fiscal.WebServices().Inutiliza(cnpj, QStringLiteral("Numeração pulada por falha no sistema"), ano, 55, 1, 2001, 2003);
    TNFeInutilizacao &inutilizacao = fiscal.WebServices().ServicoInutilizacao();
    EXPECT_EQ(102, inutilizacao.cStat);
    EXPECT_FALSE(inutilizacao.nProt.isEmpty());
    EXPECT_EQ(QStringList{cnpj + QStringLiteral("|55|1|2001|2003")}, sefaz.Inutilizacoes());
    const QString arquivo = inutilizacao.ArquivoProcInut;
    // The proof file is named after the digits of the voiding's Id.
    EXPECT_TRUE(arquivo.endsWith(SomenteNumeros(inutilizacao.ID()) + QStringLiteral("-procInutNFe.xml")));
    EXPECT_EQ(QStringList(), ValidarContraEsquema(LerArquivo(arquivo),
                                                  FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/procInutNFe_v4.00.xsd"))));

    // The component holds the voiding for its printout.
    const TinutNFe &guardada = fiscal.InutNFe();
    EXPECT_EQ(inutilizacao.ID(), guardada.Id);
    EXPECT_EQ(102, guardada.RetInutNFe.cStat);
    EXPECT_EQ(inutilizacao.nProt, guardada.RetInutNFe.nProt);
    // As the signed request carries it (accents dropped by the writer's default).
    EXPECT_EQ(QStringLiteral("Numeracao pulada por falha no sistema"), guardada.RetInutNFe.xJust);

    // The same range again, as a user would try it: 563, the call refused;
    // the proof of the first voiding (with its protocol) stays as it was and
    // the 563 answer is kept beside it.
    const QString prova = LerArquivo(arquivo);
    EXPECT_EQ(QStringLiteral("Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização"),
              MensagemDe([&] {
                  fiscal.WebServices().Inutiliza(cnpj, QStringLiteral("Numeração pulada por falha no sistema"), ano, 55,
                                                 1, 2001, 2003);
              }));
    EXPECT_EQ(563, inutilizacao.cStat);
    EXPECT_EQ(prova, LerArquivo(arquivo));
    EXPECT_TRUE(prova.contains(QStringLiteral("<nProt>") + guardada.RetInutNFe.nProt));
    QString rejeicao = arquivo;
    // For a proof named X-procInutNFe.xml the refusal goes to X-procInutNFe-563.xml, which is also
    // where ArquivoProcInut now points.
    rejeicao.replace(QStringLiteral("-procInutNFe.xml"), QStringLiteral("-procInutNFe-563.xml"));
    EXPECT_EQ(rejeicao, inutilizacao.ArquivoProcInut);
    EXPECT_TRUE(LerArquivo(rejeicao).contains(QStringLiteral("<cStat>563</cStat>")));
    // fiscal.InutNFe() still holds the first answer after the refusal.
    EXPECT_EQ(102, guardada.RetInutNFe.cStat);

    // Checked before anything is sent.
    const int chamadas = sefaz.Chamadas(S::Inutilizacao);
    // The CNPJ is reduced to digits before it is checked, as the message shows, and is then
    // refused as invalid.
    EXPECT_EQ(QStringLiteral("CNPJ: 11222333000100, inválido."), MensagemDe([&] {
                  fiscal.WebServices().Inutiliza(QStringLiteral("11.222.333/0001-00"), QStringLiteral("x"), ano, 55, 1, 1, 1);
              }));
    EXPECT_EQ(QStringLiteral("A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no "
                             "minimo 15 caracteres"),
              MensagemDe([&] { fiscal.WebServices().Inutiliza(cnpj, QStringLiteral(" Erro no sistem "), ano, 55, 1, 5, 5); }));
    // Neither of these checks reached sefaz.
    EXPECT_EQ(chamadas, sefaz.Chamadas(S::Inutilizacao));
}

TEST_F(EventosNFeTeste, RespostasDaAutoridadeSeguemOsEsquemasOficiais)
{
    // One consultation answered as still processing is why RetAutorizacao ends with two answers
    // below.
    sefaz.DefinirConsultasEmProcessamento(1);
    ASSERT_TRUE(fiscal.WebServices().ServicoStatus().Executar());
    NovaNota(1501);
    ASSERT_TRUE(fiscal.Enviar(1, false));
    ASSERT_TRUE(fiscal.Consultar());
    Cancelamento();
    ASSERT_TRUE(fiscal.EnviarEvento(1));
    ASSERT_TRUE(fiscal.Consultar());
    fiscal.WebServices().Inutiliza(QString::fromLatin1(TestCertificates::kCNPJ),
                                   QStringLiteral("Numeração pulada por falha no sistema"), QDate::currentDate().year(),
                                   55, 1, 1600, 1601);

    // Consulta is answered twice, once per Consultar call, and Evento once for the single
    // cancellation.
    const struct {
        S servico;
        const char *esquema;
        int respostas;
    } casos[] = {
        {S::Status, "nfe/retConsStatServ_v4.00.xsd", 1},
        {S::Autorizacao, "nfe/retEnviNFe_v4.00.xsd", 1},
        {S::RetAutorizacao, "nfe/retConsReciNFe_v4.00.xsd", 2},
        {S::Consulta, "nfe/retConsSitNFe_v4.00.xsd", 2},
        {S::Evento, "nfe/evento_generico/retEnvEvento_v1.00.xsd", 1},
        {S::Inutilizacao, "nfe/retInutNFe_v4.00.xsd", 1},
    };
    // Each service must have answered the stated number of times, and each answer must validate
    // against its schema.
    for (const auto &caso : casos) {
        const QList<QByteArray> respostas = sefaz.Respostas(caso.servico);
        ASSERT_EQ(caso.respostas, respostas.size()) << caso.esquema;
        for (const QByteArray &resposta : respostas)
            EXPECT_EQ(QStringList(), ValidarContraEsquema(QString::fromUtf8(resposta),
                                                          FiscalFixtures::EsquemaFiscal(QString::fromLatin1(caso.esquema))))
                << caso.esquema;
    }
    // Every request was valid and its signatures verified.
    EXPECT_EQ(QStringList(), sefaz.Recusas());
}
