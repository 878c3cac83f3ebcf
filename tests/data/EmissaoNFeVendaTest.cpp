// The issuing service without a window, over a real database and the
// loopback tax authority: a sale of 41 items authorised (nfeProc valid and
// verified outside the program, the sale row agreeing, the DANFE written),
// the lost answer recovered, consultation, correction letter, cancellation
// with the sale's instalments and voiding; payments of means "99" with their
// description; and what a stop along the road leaves behind.
#include "EmissaoNFeTestSupport.h"

#include "../fiscal/nfe/AssinaturaNFe.h"
#include "../fiscal/nfe/ValidadorEsquema.h"
#include "data/fiscal/EmissaoNFeVenda.h"
#include "data/fiscal/NFeNaoEnviadas.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "platform/base/Exception.h"

#include "support/Excecoes.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using S = TestTaxAuthorityNFe::Servico;
using Fase = EmissaoNFeVenda::Fase;

namespace {

QString EsquemaProcNFe()
{
    return FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/procNFe_v4.00.xsd"));
}

// The "-nfe.xml" files of a folder, by name.
QStringList ArquivosNFe(const QString &Pasta)
{
    return QDir(Pasta).entryList({QStringLiteral("*-nfe.xml")}, QDir::Files, QDir::Name);
}

// A stop of the program at the start of a step of the emission.
struct Parada : std::runtime_error {
    Parada() : std::runtime_error("programa encerrado") {}
};

} // namespace

class EmissaoNFeVendaTeste : public EmissaoNFeTesteBase {
protected:
    // The service of a sale as the issuing window makes it, trusting the
    // loopback authority's chain and printing to no printer.
    std::unique_ptr<EmissaoNFeVenda> emissao(int IdVenda)
    {
        auto e = std::make_unique<EmissaoNFeVenda>(IdVenda);
        e->FiscalNFe.SSL().SetArquivoCA(sefaz.ArquivoCA());
        e->FiscalNFe.Configuracoes().WebServices().SetTimeOut(5000);
        e->ImprimirAposAutorizar = false;
        return e;
    }

    // The file recorded on the sale, as it is on the disk.
    QString arquivoDaVenda(EmissaoNFeVenda &Emissao, int IdVenda)
    {
        return ArquivoNaPastaNFe(Emissao.PastaNFe(), nfe(IdVenda).ArquivoXml);
    }

    // The message of what the operation raised.
    static QString falha(const std::function<void()> &Operacao)
    {
        try {
            Operacao();
        } catch (const std::exception &erro) {
            return QString::fromUtf8(erro.what());
        }
        return QString();
    }
};

TEST_F(EmissaoNFeVendaTeste, VendaDe41ItensAutorizadaRegistradaComONFeProcEODANFE)
{
    venda(4, QStringLiteral("000126"), 41);
    auto e = emissao(4);
    QList<Fase> fases;
    e->AoMudarFase = [&](Fase F) { fases << F; };
    QStringList chamadas;
    e->AoChamar = [&](const QString &Texto) { chamadas << Texto; };
    QStringList escritas;
    e->AoEscrever = [&](const QStringList &Linhas) { escritas += Linhas; };
    ASSERT_NO_THROW(e->Emitir(TOpcoesNFeVenda())) << e->Saida().join(u'\n').toStdString();

    // Every step in its order, and one call to the authority, named while
    // it ran and closed once it ended.
    EXPECT_EQ((QList<Fase>{Fase::LerVenda, Fase::Preencher, Fase::Assinar, Fase::Validar, Fase::Gravar,
                           Fase::RegistrarChave, Fase::Enviar, Fase::Registrar, Fase::DANFE, Fase::Fim}),
              fases);
    ASSERT_FALSE(chamadas.isEmpty());
    EXPECT_EQ(QStringLiteral("Enviando dados da NFe..."), chamadas.first());
    EXPECT_EQ(QString(), chamadas.last());
    EXPECT_EQ(1, chamadas.count(QString()));
    EXPECT_EQ(1, sefaz.Chamadas(S::Autorizacao));

    // The sale row agrees with the authority and the file.
    const TNFeDaVenda emitida = autorizada(4);
    ASSERT_EQ(44, emitida.Chave.size());
    EXPECT_EQ(126, emitida.Chave.mid(25, 9).toInt()) << "the sale's number";
    const QStringList recibo = valores(QStringLiteral("SELECT CD_NFE_RECIBO FROM OVN_VENDAS WHERE ID_VENDA = 4"));
    EXPECT_FALSE(recibo.value(0).isEmpty());

    // The lines the window shows, as they came.
    EXPECT_EQ(escritas, e->Saida());
    const QString pdf = e->PastaPDF + u'/' + emitida.Chave + QStringLiteral("-nfe.pdf");
    const QStringList saida = e->Saida();
    ASSERT_GE(saida.size(), 4) << saida.join(u'\n').toStdString();
    EXPECT_EQ(QStringLiteral("Protocolo: ") + emitida.Protocolo, saida[0]);
    EXPECT_EQ(QStringLiteral("Recibo: ") + recibo.value(0), saida[1]);
    EXPECT_TRUE(saida.contains(QStringLiteral("Autorizado o uso da NF-e"))) << saida.join(u'\n').toStdString();
    EXPECT_EQ(QStringLiteral("DANFE: ") + pdf, saida.last());

    // The nfeProc, relative to the shared folder, validates against the
    // schema and its signature verifies from outside the program.
    EXPECT_FALSE(QDir::isAbsolutePath(emitida.ArquivoXml)) << emitida.ArquivoXml.toStdString();
    const QString xml = LerTextoNFe(arquivoDaVenda(*e, 4));
    ASSERT_TRUE(xml.contains(QStringLiteral("<nfeProc"))) << emitida.ArquivoXml.toStdString();
    EXPECT_EQ(QStringList(), ValidarContraEsquema(xml, EsquemaProcNFe()));
    QString saidaXmlSec;
    EXPECT_TRUE(VerificadoPeloXmlSec1(xml, saidaXmlSec)) << saidaXmlSec.toStdString();
    EXPECT_EQ(41, xml.count(QStringLiteral("<det nItem=")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<det nItem=\"41\">")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<vNF>3100.00</vNF>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<nProt>") + emitida.Protocolo + QStringLiteral("</nProt>")));

    // The DANFE names the key and the items.
    const QString danfe = TextoPdfNFe(pdf);
    EXPECT_TRUE(QString(danfe).remove(u' ').contains(emitida.Chave)) << danfe.left(2000).toStdString();
    EXPECT_TRUE(danfe.contains(QStringLiteral("PARAFUSO SEXTAVADO")));

    // A second press never sends it again.
    EXPECT_EQ(QStringLiteral("A NFe desta venda já foi processada (protocolo %1).").arg(emitida.Protocolo),
              falha([&] { e->Emitir(TOpcoesNFeVenda()); }));
    EXPECT_EQ(1, sefaz.Chamadas(S::Autorizacao));
    EXPECT_TRUE(e->Saida().isEmpty());
}

// The authority authorised, the answer never came: the next press asks it
// about the recorded key and records what it holds, without a second
// invoice; an invoice it never received is sent again under the same key.
TEST_F(EmissaoNFeVendaTeste, RespostaPerdidaSeRecuperaPelaChaveGravada)
{
    struct Caso {
        const char *nome;
        TestTaxAuthorityNFe::Comportamento envio;
        QString primeiraFalha;
        int autorizacoes;
    };
    const Caso casos[] = {
        {"autorizada, resposta perdida", {0, true, 0}, QStringLiteral("Situação da NFe: "), 1},
        {"nunca recebida", {0, false, 503}, QStringLiteral("A NFe não foi recebida pela SEFAZ: "), 2},
    };
    int id = 10;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ++id;
        venda(id, QStringLiteral("0002%1").arg(id));
        auto e = emissao(id);
        const int autorizacoesAntes = sefaz.Chamadas(S::Autorizacao);
        sefaz.Programar(S::Autorizacao, caso.envio);
        // The situation query after the lost send fails too, when the
        // authority holds the invoice.
        if (caso.envio.descartarResposta)
            sefaz.Programar(S::Consulta, {0, false, 503});
        const QString primeira = falha([&] { e->Emitir(TOpcoesNFeVenda()); });
        EXPECT_FALSE(primeira.isEmpty());
        if (!caso.envio.descartarResposta)
            EXPECT_TRUE(primeira.startsWith(caso.primeiraFalha)) << primeira.toStdString();
        EXPECT_TRUE(e->Saida().join(u'\n').contains(QStringLiteral("consultando a NFe..."))) << e->Saida().join(u'\n').toStdString();
        const TNFeDaVenda pendente = nfe(id);
        EXPECT_EQ(QStringLiteral("A"), pendente.Situacao);
        ASSERT_EQ(44, pendente.Chave.size());
        EXPECT_TRUE(pendente.Protocolo.isEmpty());
        EXPECT_TRUE(QFile::exists(arquivoDaVenda(*e, id))) << "the signed file, kept before the send";

        ASSERT_NO_THROW(e->Emitir(TOpcoesNFeVenda())) << e->Saida().join(u'\n').toStdString();
        const TNFeDaVenda emitida = autorizada(id);
        EXPECT_EQ(pendente.Chave, emitida.Chave);
        EXPECT_EQ(caso.autorizacoes, sefaz.Chamadas(S::Autorizacao) - autorizacoesAntes);
        EXPECT_TRUE(e->Saida().contains(QStringLiteral("Consulta da chave ") + pendente.Chave))
            << e->Saida().join(u'\n').toStdString();
        EXPECT_TRUE(LerTextoNFe(arquivoDaVenda(*e, id)).contains(QStringLiteral("<nfeProc")));
    }
    EXPECT_EQ(2, sefaz.QuantidadeDeNotas());
}

TEST_F(EmissaoNFeVendaTeste, ConsultaCartaDeCorrecaoCancelamentoComAsParcelasEInutilizacao)
{
    auto e = emissao(1);
    ASSERT_NO_THROW(e->Emitir(TOpcoesNFeVenda())) << e->Saida().join(u'\n').toStdString();
    const TNFeDaVenda emitida = nfe(1);
    ASSERT_EQ(QStringLiteral("E"), emitida.Situacao);

    // The service's status and the recorded invoice's situation.
    e->VerificarConexao();
    EXPECT_EQ((QStringList{QString(), QStringLiteral("Verificação de Conexão: "), QStringLiteral("Serviço em Operação")}),
              e->Saida());
    const QString arquivo = e->ArquivoNFeDaVenda();
    EXPECT_EQ(arquivoDaVenda(*e, 1), arquivo);
    e->CarregarNFe(arquivo);
    e->ConsultarNFe();
    EXPECT_EQ(QStringLiteral("Protocolo: ") + emitida.Protocolo, e->Saida().value(0));
    EXPECT_TRUE(e->Saida().contains(QStringLiteral("Autorizado o uso da NF-e"))) << e->Saida().join(u'\n').toStdString();
    EXPECT_EQ(QStringLiteral("Arquivo da NFe não encontrado: /nenhum/arquivo-nfe.xml"),
              falha([&] { e->CarregarNFe(QStringLiteral("/nenhum/arquivo-nfe.xml")); }));

    // Correction letter: refused before anything is sent, then registered
    // and recorded with its event file.
    EXPECT_EQ(QStringLiteral("A correção deve ter no mínimo 15 caracteres."), e->RecusaCartaCorrecao(QStringLiteral("curta")));
    EXPECT_EQ(QString(), e->RecusaCartaCorrecao(QStringLiteral("Endereço de entrega: Rua Augusta, 1500")));
    QString substituida;
    e->AoSubstituir = [&](const QString &Texto) { substituida = Texto; };
    const QString carta = e->EnviarCartaCorrecao(QStringLiteral("Endereço de entrega: Rua Augusta, 1500"));
    ASSERT_TRUE(QFile::exists(carta)) << e->Saida().join(u'\n').toStdString();
    EXPECT_TRUE(substituida.contains(QStringLiteral("<cStat>135</cStat>"))) << substituida.toStdString();
    EXPECT_EQ(QStringList{substituida}, e->Saida());
    EXPECT_EQ(carta, e->CartaCorrecaoDaVenda().Evento);
    EXPECT_EQ(arquivo, e->CartaCorrecaoDaVenda().NFe);
    EXPECT_TRUE(sefaz.Nota(emitida.Chave)->eventos.contains(QStringLiteral("110110|1")));

    // Cancellation: the sale cancelled, its open instalment gone, the
    // settled one kept and listed, the event printed.
    executar(QStringLiteral("UPDATE QSV_RECEBIMENTOS SET TP_SITUACAO = 'Q' WHERE ID_RECEBIMENTO = 11"));
    e->CarregarNFe(e->ArquivoNFeDaVenda());
    ASSERT_TRUE(e->Cancelar(1, QStringLiteral("Pedido cancelado pelo cliente antes da entrega")))
        << e->Saida().join(u'\n').toStdString();
    EXPECT_EQ(QStringLiteral("X"), nfe(1).Situacao);
    EXPECT_EQ(QStringList{QStringLiteral("11")},
              valores(QStringLiteral("SELECT ID_RECEBIMENTO FROM QSV_RECEBIMENTOS WHERE ID_LANCAMENTO = 1")));
    EXPECT_EQ(2, parcelas(2)) << "another sale's instalments stay";
    const QStringList saida = e->Saida();
    EXPECT_TRUE(saida.join(u'\n').contains(QStringLiteral("\nNFe cancelada: protocolo 1"))) << saida.join(u'\n').toStdString();
    const qsizetype quitadas = saida.indexOf(QStringLiteral("Recebimentos quitados mantidos:"));
    ASSERT_GE(quitadas, 0) << saida.join(u'\n').toStdString();
    EXPECT_TRUE(saida.value(quitadas + 1).endsWith(QStringLiteral(": R$ 75,00"))) << saida.value(quitadas + 1).toStdString();
    ASSERT_TRUE(saida.last().startsWith(QStringLiteral("PDF: "))) << saida.join(u'\n').toStdString();
    EXPECT_TRUE(TextoPdfNFe(saida.last().mid(5)).contains(QStringLiteral("Pedido cancelado pelo cliente")));
    EXPECT_TRUE(sefaz.Nota(emitida.Chave)->eventos.contains(QStringLiteral("110111|1")));

    // Voiding: refused on an authorised sale, done on a sale without a key.
    auto autorizada = emissao(3);
    ASSERT_NO_THROW(autorizada->Emitir(TOpcoesNFeVenda()));
    EXPECT_TRUE(autorizada->RecusaInutilizacao().contains(QStringLiteral("não pode ser inutilizado")));
    auto semChave = emissao(2);
    EXPECT_EQ(QString(), semChave->RecusaInutilizacao());
    semChave->Inutilizar(QStringLiteral("Numeração pulada por falha no sistema"));
    EXPECT_TRUE(sefaz.Inutilizacoes().contains(QStringLiteral("11222333000181|55|1|124|124")))
        << sefaz.Inutilizacoes().join(u',').toStdString();
    EXPECT_EQ(QStringLiteral("I"), nfe(2).Situacao);
    ASSERT_TRUE(semChave->Saida().last().startsWith(QStringLiteral("PDF: "))) << semChave->Saida().join(u'\n').toStdString();
    EXPECT_TRUE(TextoPdfNFe(semChave->Saida().last().mid(5)).contains(QStringLiteral("pulada por falha no sistema")));
}

// Whenever a payment goes as "99" (other), its description goes with it:
// the payment form's, or "Outros" when the receivable names no form (the
// test authority refuses the invoice without it, 441).
TEST_F(EmissaoNFeVendaTeste, PagamentoOutrosVaiComADescricaoEAAutoridadeAceita)
{
    executar(QStringLiteral("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, CD_FORMARECEBIMENTO, "
                            "TX_DESCRICAO) VALUES (2, '99', 'CREDIARIO DA LOJA')"));
    executar(QStringLiteral("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, CD_FORMARECEBIMENTO, "
                            "TX_DESCRICAO) VALUES (3, 'VALE', 'VALE COMPRA')"));
    struct Caso {
        int forma;      // of the second instalment; 99: a form that does not exist
        QString xPag;   // empty: not a payment "99"
    };
    const Caso casos[] = {
        {2, QStringLiteral("CREDIARIO DA LOJA")},
        {3, QStringLiteral("VALE COMPRA")},
        {99, QStringLiteral("Outros")},
        {1, QString()},
    };
    int id = 20;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.forma);
        ++id;
        venda(id, QStringLiteral("0003%1").arg(id));
        executar(QStringLiteral("UPDATE QSV_RECEBIMENTOS SET ID_FORMA_DEBITO = %1 WHERE ID_RECEBIMENTO = %2")
                     .arg(caso.forma)
                     .arg(id * 10 + 2));
        auto e = emissao(id);
        ASSERT_NO_THROW(e->Emitir(TOpcoesNFeVenda())) << e->Saida().join(u'\n').toStdString();
        EXPECT_EQ(100, nfe(id).cStat);
        const QString xml = LerTextoNFe(arquivoDaVenda(*e, id));
        EXPECT_EQ(QStringList(), ValidarContraEsquema(xml, EsquemaProcNFe()));
        if (caso.xPag.isEmpty()) {
            EXPECT_FALSE(xml.contains(QStringLiteral("<xPag>")));
            EXPECT_EQ(2, xml.count(QStringLiteral("<tPag>15</tPag>")));
        } else {
            EXPECT_TRUE(xml.contains(QStringLiteral("<tPag>99</tPag><xPag>") + caso.xPag + QStringLiteral("</xPag>")))
                << xml.toStdString();
        }
    }
}

// A stop between the record and the DANFE: the next press writes the
// missing DANFE from the recorded nfeProc and answers as for any processed
// sale; with the DANFE there, it writes nothing.
TEST_F(EmissaoNFeVendaTeste, DANFEQueFaltouEscritoNaProximaTentativa)
{
    auto e = emissao(1);
    e->AoMudarFase = [](Fase F) {
        if (F == Fase::DANFE)
            throw Parada();
    };
    EXPECT_EQ(QStringLiteral("programa encerrado"), falha([&] { e->Emitir(TOpcoesNFeVenda()); }));
    const TNFeDaVenda emitida = nfe(1);
    ASSERT_EQ(QStringLiteral("E"), emitida.Situacao);
    const QString pdf = e->PastaPDF + u'/' + emitida.Chave + QStringLiteral("-nfe.pdf");
    ASSERT_FALSE(QFile::exists(pdf));

    auto depois = emissao(1);
    const QString processada = QStringLiteral("A NFe desta venda já foi processada (protocolo %1).").arg(emitida.Protocolo);
    EXPECT_EQ(processada, falha([&] { depois->Emitir(TOpcoesNFeVenda()); }));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(QStringList{QStringLiteral("DANFE: ") + pdf}, depois->Saida());
    EXPECT_TRUE(QString(TextoPdfNFe(pdf)).remove(u' ').contains(emitida.Chave));
    EXPECT_EQ(1, sefaz.Chamadas(S::Autorizacao));
    EXPECT_EQ(0, sefaz.Chamadas(S::Consulta));

    EXPECT_EQ(processada, falha([&] { depois->Emitir(TOpcoesNFeVenda()); }));
    EXPECT_TRUE(depois->Saida().isEmpty());
}

// A stop between writing the signed invoice and recording its key: the
// next press signs a new one (a new key for the same number); once its key
// is recorded, the file that was never sent goes into "NaoEnviadas", whole;
// the files of other numbers stay.
TEST_F(EmissaoNFeVendaTeste, NFeAssinadaNuncaEnviadaSeparadaQuandoAChaveEhGravada)
{
    const auto pararAntesDaChave = [](Fase F) {
        if (F == Fase::RegistrarChave)
            throw Parada();
    };
    auto outra = emissao(2);
    outra->AoMudarFase = pararAntesDaChave;
    ASSERT_EQ(QStringLiteral("programa encerrado"), falha([&] { outra->Emitir(TOpcoesNFeVenda()); }));
    auto e = emissao(1);
    e->AoMudarFase = pararAntesDaChave;
    ASSERT_EQ(QStringLiteral("programa encerrado"), falha([&] { e->Emitir(TOpcoesNFeVenda()); }));
    EXPECT_TRUE(nfe(1).Chave.isEmpty());
    const QString pasta = QFileInfo(e->FiscalNFe.NotasFiscais()[0].NomeArq).absolutePath();
    const QStringList antes = ArquivosNFe(pasta);
    ASSERT_EQ(2, antes.size()) << antes.join(u',').toStdString();
    const QString naoEnviada = e->FiscalNFe.NotasFiscais()[0].NumID() + QStringLiteral("-nfe.xml");
    ASSERT_TRUE(antes.contains(naoEnviada));
    const QString conteudo = LerTextoNFe(QDir(pasta).filePath(naoEnviada));

    auto depois = emissao(1);
    ASSERT_NO_THROW(depois->Emitir(TOpcoesNFeVenda())) << depois->Saida().join(u'\n').toStdString();
    const TNFeDaVenda emitida = nfe(1);
    ASSERT_EQ(QStringLiteral("E"), emitida.Situacao);
    EXPECT_NE(naoEnviada, emitida.Chave + QStringLiteral("-nfe.xml"));
    EXPECT_EQ(0, sefaz.Chamadas(S::Consulta));
    const QStringList agora = ArquivosNFe(pasta);
    EXPECT_TRUE(agora.contains(emitida.Chave + QStringLiteral("-nfe.xml")));
    EXPECT_FALSE(agora.contains(naoEnviada));
    EXPECT_EQ(2, agora.size()) << agora.join(u',').toStdString() << " (the other sale's file stays)";
    const QString separada = QDir(pasta).filePath(PastaNFeNaoEnviadas() + u'/' + naoEnviada);
    EXPECT_EQ(conteudo, LerTextoNFe(separada));

    // A name already set aside is never overwritten.
    EXPECT_EQ(QStringList(), SepararNFeNaoEnviadas(database().connection(), QDir(pasta).filePath(emitida.Chave + QStringLiteral("-nfe.xml"))));
    TestCertificates::Gravar(QDir(pasta).filePath(naoEnviada), conteudo.toUtf8());
    EXPECT_EQ(QStringList{QDir(pasta).filePath(naoEnviada)},
              SepararNFeNaoEnviadas(database().connection(), QDir(pasta).filePath(emitida.Chave + QStringLiteral("-nfe.xml"))));
    EXPECT_EQ(conteudo, LerTextoNFe(separada + QStringLiteral(".1")));
    EXPECT_EQ(conteudo, LerTextoNFe(separada));
}

// The sale's rows that the invoice names besides its items: the carrier
// with its vehicle, the freight paid by the issuer, the payment term.
TEST_F(EmissaoNFeVendaTeste, TransportadoraEFreteDaVendaNaNFe)
{
    executar(QStringLiteral("INSERT INTO OVN_TRANSPORTADORAS (ID_TRANSPORTADORA, TX_NOME, TP_TRANSPORTADORA, TX_CNPJ, "
                            "TX_IE, TX_ENDERECO, TX_CIDADE, TX_ESTADO, TX_PLACA, TX_PLACA_ESTADO) VALUES (5, "
                            "'TRANSPORTES RAPIDOS LTDA', 'J', '34.128.745/0001-52', '111.222.333.444', 'Rua da Mooca, 10', "
                            "'São Paulo', 'SP', 'ABC-1234', 'SP')"));
    executar(QStringLiteral("UPDATE OVN_VENDAS SET ID_TRANSPORTADORA = 5, TP_FRETE = '1', VL_FRETE = 20 WHERE ID_VENDA = 2"));
    auto e = emissao(2);
    ASSERT_NO_THROW(e->Emitir(TOpcoesNFeVenda())) << e->Saida().join(u'\n').toStdString();
    const QString xml = LerTextoNFe(arquivoDaVenda(*e, 2));
    EXPECT_EQ(QStringList(), ValidarContraEsquema(xml, EsquemaProcNFe()));
    for (const QString &esperado :
         {QStringLiteral("<modFrete>0</modFrete>"), QStringLiteral("<CNPJ>34128745000152</CNPJ><xNome>TRANSPORTES RAPIDOS LTDA"),
          QStringLiteral("<placa>ABC1234</placa>"), QStringLiteral("<vFrete>20.00</vFrete>"),
          QStringLiteral("<CFOP>5352</CFOP>"), QStringLiteral("<natOp>Venda de mercadoria adquirida de terceiros</natOp>"),
          QStringLiteral("<xLgr>Avenida Paulista</xLgr>"), QStringLiteral("<nDup>002</nDup>")})
        EXPECT_TRUE(xml.contains(esperado)) << esperado.toStdString();
}
