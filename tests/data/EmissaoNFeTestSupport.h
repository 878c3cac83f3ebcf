/*
 * Builds a shared base for the NF-e issuing tests. SetUp writes the loopback authority's service
 * table and a Schemas link into the program folder, imports the client certificate into a
 * temporary store, and inserts the shop's rows. It then points the NF-e settings at that
 * certificate's serial and creates the sales through venda, which writes each item through item
 * and each instalment through parcela. Series 8 is left current in tblSeries. nfe, autorizada and
 * parcelas read back what issuing recorded, and autorizada checks it against the authority.
 * TearDown clears the store root before the base teardown runs.
 */
#pragma once

// A shop ready to issue NF-e against the loopback test authority: the
// company in São Paulo with the test certificate in the user's store, the
// NF-e settings in homologation, a series, a CFOP of sale, a client, two
// products, a payment form and term, and three sales (000123 to 000125) of
// two items and two open instalments. The issuing service's tests and the
// issuing window's share it.

#include "OvaniTestSupport.h"

#include "data/fiscal/LeituraVendaNFe.h"
#include "fiscal/dfe/DFeCertStore.h"
#include "fiscal/dfe/DFeCertificado.h"

#include "support/FiscalFixtures.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"
#include "support/TestTaxAuthorityNFe.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

// The text of a PDF, as pdftotext reads it.
inline QString TextoPdfNFe(const QString &Arquivo)
{
    // pdftotext gets "-" as its output so the text arrives on standard output. simplified() folds
    // the layout's runs of spaces and line breaks into single spaces, so callers can match phrases
    // that wrapped. If the process fails to start or outlives the 30 s wait, the text read may be
    // empty or partial.
    QProcess processo;
    processo.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Arquivo, QStringLiteral("-")});
    processo.waitForFinished(30000);
    return QString::fromUtf8(processo.readAllStandardOutput()).simplified();
}

// A missing or unopenable file gives an empty string, so a later contains() check fails instead of
// throwing.
inline QString LerTextoNFe(const QString &Arquivo)
{
    QFile arquivo(Arquivo);
    return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString();
}

// The authority and the store are members, so they live through the whole test after SetUp. Each
// test then starts from the same shop and sales.
class EmissaoNFeTesteBase : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        sistema().IdUsuario = 1;
        sefaz.DefinirConsultasEmProcessamento(0);
        sefaz.GravarTabelaServicos(caminhoPrograma());
        // QFile::link fails when Schemas already exists. The ASSERT then returns from SetUp before
        // any row is written.
        ASSERT_TRUE(QFile::link(FiscalFixtures::PastaSchemas(), caminhoPrograma() + QStringLiteral("Schemas")));
        // The root is set before the store is opened, so Importar writes under the temporary
        // folder. TearDown puts an empty root back.
        DFeCertStore::DefinirPastaRaiz(store.file(QStringLiteral("store")));
        DFeCertStore certificados;
        ASSERT_TRUE(certificados.Abrir());
        TDadosCertificado dados;
        // The import's result is not checked. The serial used in the settings below comes from
        // TestCertificates, not from dados.
        certificados.Importar(TestCertificates::Instancia().clientePfx, QString::fromUtf8(TestCertificates::kSenha), dados);

        executar(QStringLiteral("UPDATE SIS_EMPRESA SET TX_NOME = 'EMPRESA TESTE LTDA', TX_FANTASIA = 'TESTE', "
                                "TX_CNPJ = '11.222.333/0001-81', TX_IE = '803.879.214.167', TX_ENDERECO = 'Rua Augusta', "
                                "NR_NUMERO = 100, TX_BAIRRO = 'Consolação', CD_CIDADE = '3550308', TX_CIDADE = 'São Paulo', "
                                "TX_ESTADO = 'SP', TX_CEP = '01305-000', TX_TELEFONE = '1133334444'"));
        // Series 8 is the one every sale row names (ID_SERIE 8). It is the row SetUp leaves
        // located at its end.
        executar(QStringLiteral("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (8, '1', 'S', 'A')"));
        executar(QStringLiteral("INSERT INTO OVN_CFOP (ID_CFOP, CD_CFOP, TX_TITULO, TP_NF) VALUES (1, '5.102', "
                                "'Venda de mercadoria adquirida de terceiros', 'S')"));
        executar(QStringLiteral("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TP_CLIENTE, TX_CPF, TX_CEP, "
                                "CD_CIDADE, TX_CIDADE, TX_ESTADO, TX_ENDERECO, NR_NUMERO, TX_BAIRRO, TX_PAIS, TP_SITUACAO) "
                                "VALUES (30, '00030', 'ANA LIMA', 'F', '529.982.247-25', '01310-100', '3550308', "
                                "'São Paulo', 'SP', 'Avenida Paulista', 900, 'Bela Vista', 'BRASIL', 'A')"));
        executar(QStringLiteral("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, CD_EAN, TX_DESCRICAO, "
                                "CD_CLASSIFICACAO_FISCAL, CD_CEST, TX_UNIDADE_ESTOQUE, TP_SITUACAO) VALUES (10, '10', "
                                "'7891234567895', 'PARAFUSO SEXTAVADO', '73181500', '0100300', 'UN', 'A')"));
        executar(QStringLiteral("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, CD_CLASSIFICACAO_FISCAL, "
                                "TX_UNIDADE_ESTOQUE, TP_SITUACAO) VALUES (11, '11', 'PORCA', '73181600', 'UN', 'A')"));
        executar(QStringLiteral("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, CD_FORMARECEBIMENTO, "
                                "TX_DESCRICAO) VALUES (1, '15', 'BOLETO')"));
        executar(QStringLiteral("INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TX_DESCRICAO, NR_PARCELAS, "
                                "NR_PRAZO_1, NR_PRAZO_2) VALUES (1, '30/60', 2, 30, 60)"));
        ovani();
        configurar(QStringLiteral("TX_NFE_CERTIFICADO = '%1', TX_NFE_ESTADO = 'SP', TP_NFE_AMBIENTE = 'T', "
                                  "TP_MULTI_EMPRESA = 'N', TP_NFE_CRT = '3'")
                       .arg(TestCertificates::Instancia().clienteSerie));
        // Each sale's rows are numbered from its Id. Sale 1 gets items 100 and 101 (Id*100+i) and
        // instalments 11 and 12 (Id*10+n); sale 2 gets 200, 201, 21 and 22.
        venda(1, QStringLiteral("000123"));
        venda(2, QStringLiteral("000124"));
        venda(3, QStringLiteral("000125"));
        // Opening the table and moving to row 8 leaves the sales' series current when a test
        // starts. If the row is missing, SetUp aborts.
        ovani().tblSeries.Open();
        ASSERT_TRUE(ovani().tblSeries.Locate(QStringLiteral("ID_SERIE"), 8));
    }

    void TearDown() override
    {
        // The root is reset before the base teardown, so no later test is pointed at this test's
        // folder.
        DFeCertStore::DefinirPastaRaiz(QString());
        OvaniTest::TearDown();
    }

    // A sale of `Itens` items (two by default: 2 x 50.00 and 5 x 10.00, then
    // alternately again) paid in two open instalments of half its total.
    void venda(int Id, const QString &Codigo, int Itens = 2)
    {
        // The screws (items 1, 3, ...) of 100.00, the nuts of 50.00.
        const int total = (Itens + 1) / 2 * 100 + Itens / 2 * 50;
        // For Itens = 2 the total is (3/2)*100 + (2/2)*50 = 150, so VL_ICMS is 27 and each
        // instalment is 75. For 41 items it is 21*100 + 20*50 = 3100. The total fills subtotal,
        // total and ICMS base alike.
        executar(QStringLiteral("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, ID_SERIE, ID_CLIENTE, ID_CFOP, DT_VENDA, "
                                "TP_SITUACAO, VL_SUBTOTAL, VL_TOTAL, VL_BASE_CALCULO, VL_ICMS, ID_PRAZORECEBIMENTO, "
                                "TP_FRETE, NR_VOLUMES, TX_ESPECIE) VALUES (%1, '%2', 8, 30, 1, CURRENT_TIMESTAMP, 'A', "
                                "%3, %3, %3, %4, 1, '2', 1, 'CAIXA')")
                     .arg(Id)
                     .arg(Codigo)
                     .arg(total)
                     .arg(total * 0.18));
        // Even positions are product 10 at 2 x 50 and odd ones product 11 at 5 x 10. Item ids
        // Id*100+i stay unique per sale while Itens is at most 100.
        for (int i = 0; i < Itens; ++i) {
            const bool parafuso = i % 2 == 0;
            item(Id * 100 + i, Id, parafuso ? 10 : 11, parafuso ? 2 : 5, parafuso ? 50 : 10);
        }
        // Dividing by 2.0 keeps the half of an odd total, such as 37.5 of 75. The due dates are 30
        // and 60 from CURRENT_TIMESTAMP.
        parcela(Id * 10 + 1, Id, 30, total / 2.0);
        parcela(Id * 10 + 2, Id, 60, total / 2.0);
    }

    void item(int IdItem, int IdVenda, int Produto, int Quantidade, int Unitario)
    {
        // The line total is quantity times unit price, for example 2 x 50 = 100. ICMS is 18% of it
        // (18.00), and %6 places that total in subtotal, total and ICMS base.
        const int total = Quantidade * Unitario;
        executar(QStringLiteral("INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE, "
                                "VL_UNITARIO, VL_SUBTOTAL, VL_TOTAL, CD_CST, CD_ORIGEM, PR_ICMS, VL_ICMS_BC, VL_ICMS, "
                                "CD_PIS_CST, CD_COFINS_CST, CD_IPI_CST, CD_IPI_CENQ) VALUES (%1, %2, %3, %4, %5, %6, %6, "
                                "'000', '0', 18, %6, %7, '07', '07', '53', '999')")
                     .arg(IdItem)
                     .arg(IdVenda)
                     .arg(Produto)
                     .arg(Quantidade)
                     .arg(Unitario)
                     .arg(total)
                     .arg(total * 0.18));
    }

    void parcela(int Id, int IdVenda, int Dias, double Valor = 75, int Forma = 1)
    {
        // TP_LANCAMENTO 'OVN' with ID_LANCAMENTO set to the sale ties the receivable to it, and
        // status 'A' leaves it open. Forma defaults to form 1, the one with code 15.
        executar(QStringLiteral("INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_LANCAMENTO, TP_LANCAMENTO, "
                                "TP_RECEBIMENTO, DT_VENCIMENTO, VL_DOCUMENTO, TP_SITUACAO, ID_FORMA_DEBITO) VALUES (%1, %2, "
                                "'OVN', 'R', CURRENT_TIMESTAMP + %3, %4, 'A', %5)")
                     .arg(Id)
                     .arg(IdVenda)
                     .arg(Dias)
                     .arg(Valor)
                     .arg(Forma));
    }

    // Reads the sale's NF-e fields straight from the connection, with no checks.
    TNFeDaVenda nfe(int Id) { return LerNFeDaVenda(database().connection(), Id); }
    // The sale's NF-e as recorded, checked against the authority: status
    // "E", authorised (100), its key and the authority's protocol.
    TNFeDaVenda autorizada(int Id)
    {
        // The checks are EXPECTs, so the record is returned even when it disagrees. The protocol
        // is compared only when the authority holds the key.
        const TNFeDaVenda gravada = nfe(Id);
        EXPECT_EQ(QStringLiteral("E"), gravada.Situacao);
        EXPECT_EQ(100, gravada.cStat);
        EXPECT_EQ(44, gravada.Chave.size());
        const auto registrada = sefaz.Nota(gravada.Chave);
        EXPECT_TRUE(registrada.has_value()) << gravada.Chave.toStdString();
        if (registrada)
            EXPECT_EQ(registrada->nProt, gravada.Protocolo);
        return gravada;
    }
    int parcelas(int Id)
    {
        // Counts every receivable whose ID_LANCAMENTO is the sale id, whatever its type or status.
        return valores(QStringLiteral("SELECT COUNT(*) FROM QSV_RECEBIMENTOS WHERE ID_LANCAMENTO = %1").arg(Id))
            .value(0)
            .toInt();
    }

    // The authority outlives each issuing call, so its call counts, notes and voidings can be read
    // afterwards.
    TestTaxAuthorityNFe sefaz;
    TempDir store;
};
