// Forms and terms of payment and the code tables: ids, defaults, stamps,
// lookups and the limits a term keeps.

#include "QuistavellTestSupport.h"

TEST_F(QuistavellTest, APaymentTermKeepsItsLimitsWhenPosted)
{
    // Each case names a term dataset by pointer to member, the field to type into, the value typed
    // and the value the field must hold once Post has run.
    struct Caso {
        Query TdtmQuistavell::*prazos;
        const char *campo;
        int digitado;
        int gravado;
    };
    // Read from the cases: the receivable parcel count stays within 0..12 (0 stays 0, -2 becomes
    // 0, 15 becomes 12), while the payment parcel count keeps 1..12 (0 becomes 1). A fixed day
    // keeps 1..31 in both (0 becomes 1, 40 and 32 become 31). A day or count already in range,
    // such as 7 or 15, is kept as typed.
    const Caso casos[] = {
        {&TdtmQuistavell::tblPrazosRecebimentoParc, "NR_PARCELAS", 0, 0},
        {&TdtmQuistavell::tblPrazosRecebimentoParc, "NR_PARCELAS", -2, 0},
        {&TdtmQuistavell::tblPrazosRecebimentoParc, "NR_PARCELAS", 15, 12},
        {&TdtmQuistavell::tblPrazosRecebimentoParc, "NR_PRAZO_1", -5, 0},
        {&TdtmQuistavell::tblPrazosPagamentoParc, "NR_PARCELAS", 0, 1},
        {&TdtmQuistavell::tblPrazosPagamentoParc, "NR_PARCELAS", 15, 12},
        {&TdtmQuistavell::tblPrazosPagamentoParc, "NR_PARCELAS", 7, 7},
        {&TdtmQuistavell::tblPrazosPagamento, "NR_PARCELAS", 0, 1},
        {&TdtmQuistavell::tblPrazosRecebimentoFixo, "NR_DIA", 0, 1},
        {&TdtmQuistavell::tblPrazosRecebimentoFixo, "NR_DIA", 40, 31},
        {&TdtmQuistavell::tblPrazosPagamentoFixo, "NR_DIA", 0, 1},
        {&TdtmQuistavell::tblPrazosPagamentoFixo, "NR_DIA", 32, 31},
        {&TdtmQuistavell::tblPrazosPagamentoFixo, "NR_DIA", 15, 15},
    };
    for (const Caso &caso : casos) {
        // Binds the member pointer of the case to the fixture's module, so one loop body serves
        // every table.
        Query &prazos = dtm.get()->*caso.prazos;
        prazos.Open();
        prazos.Append();
        prazos.FieldByName("TX_DESCRICAO").SetAsString("Prazo");
        // A dataset whose name ends in "Fixo" gets kind "F"; the others get "P". This keeps each
        // row of the kind its list accepts.
        prazos.FieldByName("TP_PRAZO").SetAsString(prazos.Name().endsWith("Fixo") ? "F" : "P");
        prazos.FieldByName(caso.campo).SetAsInteger(caso.digitado);
        prazos.Post();
        // On failure the message names the dataset, the field and the value typed, because all the
        // cases share this one line.
        EXPECT_EQ(prazos.FieldByName(caso.campo).AsInteger(), caso.gravado)
            << prazos.Name().toStdString() << " " << caso.campo << " " << caso.digitado;
        // The row is removed again, so that a later case on the same table appends beside no row
        // from an earlier case.
        prazos.Delete();
    }
}

TEST_F(QuistavellTest, ANewTermStartsAsItsKindSays)
{
    Query &parcelados = dtm->tblPrazosRecebimentoParc;
    parcelados.Open();
    parcelados.Append();
    // The id is already assigned on Append, before Post.
    EXPECT_GT(parcelados.FieldByName("ID_PRAZORECEBIMENTO").AsInteger(), 0);
    EXPECT_EQ(parcelados.FieldByName("TP_PRAZO").AsString(), "P");
    EXPECT_EQ(parcelados.FieldByName("TP_SITUACAO").AsString(), "A");
    EXPECT_EQ(parcelados.FieldByName("NR_PARCELAS").AsInteger(), 1);
    EXPECT_EQ(parcelados.FieldByName("NR_PRAZO_1").AsInteger(), 1);
    parcelados.FieldByName("TX_DESCRICAO").SetAsString("30 dias");
    // This term stays posted. The lists below and the stamp on the last line are read from it.
    parcelados.Post();

    Query &fixos = dtm->tblPrazosPagamentoFixo;
    fixos.Open();
    fixos.Append();
    EXPECT_GT(fixos.FieldByName("ID_PRAZOPAGAMENTO").AsInteger(), 0);
    EXPECT_EQ(fixos.FieldByName("TP_PRAZO").AsString(), "F");
    EXPECT_EQ(fixos.FieldByName("TP_SITUACAO").AsString(), "A");
    // Cancel discards the fixed payment term, so only the receivable one reaches the database.
    fixos.Cancel();

    // The list of every term offers the new one; the fixed-day list does not.
    dtm->tblPrazosRecebimento.Open();
    dtm->tblPrazosRecebimentoFixo.Open();
    // One row: the "30 dias" term posted above, whose kind is "P", which is why the fixed-day list
    // stays empty.
    EXPECT_EQ(dtm->tblPrazosRecebimento.RecordCount(), 1);
    EXPECT_TRUE(dtm->tblPrazosRecebimentoFixo.IsEmpty());
    // Post stamped the row's user id as 3.
    EXPECT_EQ(valor("SELECT ID_USUARIO FROM QSV_PRAZOSRECEBIMENTO"), "3");
}

TEST_F(QuistavellTest, APaymentFormShowsTheNamesOfItsTermsAndCostCentres)
{
    // The term and the cost centre are written straight by SQL, so the datasets below see them
    // only as rows to look up. The centre has status 'I'.
    executar("INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TX_DESCRICAO, TP_PRAZO) VALUES (8, '30/60', 'P')");
    executar("INSERT INTO QSV_CENTROSCUSTO (ID_CENTROCUSTO, TX_TITULO, TP_SITUACAO) VALUES (5, 'Loja Centro', 'I')");
    Query &formas = dtm->tblFormasRecebimento;
    formas.Open();
    formas.Append();
    // A new form of payment starts active without being set.
    EXPECT_EQ(formas.FieldByName("TP_SITUACAO").AsString(), "A");
    formas.FieldByName("TX_DESCRICAO").SetAsString(QString::fromUtf8("Cartão de Crédito"));
    formas.FieldByName("CD_FORMARECEBIMENTO").SetAsString("03");
    formas.Post();

    Query &prazos = dtm->tblFormasRecebimentoPrazos;
    prazos.Open();
    prazos.Append();
    // Setting the term id fills the looked-up name at once, before Post.
    prazos.FieldByName("ID_PRAZORECEBIMENTO").SetAsInteger(8);
    EXPECT_EQ(prazos.FieldByName("TX_PRAZORECEBIMENTO").AsString(), "30/60");
    prazos.Post();
    // The detail row was posted with the id of the form that is current in its master.
    EXPECT_EQ(valor("SELECT ID_FORMARECEBIMENTO FROM QSV_FORMASRECEBIMENTO_PRAZOS"),
              QString::number(formas.FieldByName("ID_FORMARECEBIMENTO").AsInteger()));

    // An inactive cost centre still shows its name.
    Query &taxas = dtm->tblFormasRecebimentoTaxas;
    taxas.Open();
    taxas.Append();
    taxas.FieldByName("ID_CENTROCUSTO").SetAsInteger(5);
    taxas.FieldByName("PR_TAXA_CREDITO").SetAsFloat(2.5);
    taxas.Post();
    // The name is still found for the centre even though its status is 'I'.
    EXPECT_EQ(taxas.FieldByName("TX_CENTROCUSTO").AsString(), "Loja Centro");
    EXPECT_EQ(valor("SELECT ID_USUARIO FROM QSV_FORMASRECEBIMENTO_TAXAS"), "3");
}

TEST_F(QuistavellTest, CodeTablesTakeTheirIdsDefaultsAndStamps)
{
    struct Caso {
        Query TdtmQuistavell::*tabela;
        const char *id;
        const char *descricao;
        const char *situacao; // null: the table has no default status
    };
    // The last four tables carry no default status, so only the stamps and the id are checked for
    // them.
    const Caso casos[] = {
        {&TdtmQuistavell::tblFormasPagamento, "ID_FORMAPAGAMENTO", "TX_DESCRICAO", "A"},
        {&TdtmQuistavell::tblTiposDocumentos, "ID_TIPODOCUMENTO", "TX_DESCRICAO", "A"},
        {&TdtmQuistavell::tblTiposRecebimento, "ID_TIPORECEBIMENTO", "TX_DESCRICAO", "A"},
        {&TdtmQuistavell::tblTiposPagamento, "ID_TIPOPAGAMENTO", "TX_DESCRICAO", "A"},
        {&TdtmQuistavell::tblFinanciamentos, "ID_FINANCIAMENTO", "TX_DESCRICAO", "A"},
        {&TdtmQuistavell::tblIndices, "ID_INDICE", "TX_DESCRICAO", "A"},
        {&TdtmQuistavell::tblMensagens, "ID_MENSAGEM", "TX_MENSAGEM", nullptr},
        {&TdtmQuistavell::tblAlineas, "ID_ALINEA", "TX_DESCRICAO", nullptr},
        {&TdtmQuistavell::tblTransferencias, "ID_TRANSFERENCIA", "TX_DESCRICAO", nullptr},
        {&TdtmQuistavell::tblPatrimonio, "ID_PATRIMONIO", "TX_DESCRICAO", nullptr},
    };
    for (const Caso &caso : casos) {
        // Same member-pointer binding as in the term test above.
        Query &tabela = dtm.get()->*caso.tabela;
        tabela.Open();
        tabela.Append();
        tabela.FieldByName(caso.descricao).SetAsString("Primeiro");
        tabela.Post();
        const QString nome = tabela.Name();
        // The first id of the table's own counter.
        EXPECT_EQ(tabela.FieldByName(caso.id).AsInteger(), 1) << nome.toStdString();
        EXPECT_EQ(tabela.FieldByName("ID_USUARIO").AsInteger(), 3) << nome.toStdString();
        EXPECT_FALSE(tabela.FieldByName("DT_ATUALIZACAO").IsNull()) << nome.toStdString();
        // A null status marks a table with no default, and the check is skipped.
        if (caso.situacao) {
            EXPECT_EQ(tabela.FieldByName("TP_SITUACAO").AsString(), caso.situacao) << nome.toStdString();
        }
    }

    // An index's value posts a new index first.
    Query &indices = dtm->tblIndices;
    // Only the detail is opened here. The master was opened by the loop and still holds its
    // "Primeiro" row.
    dtm->tblIndicesPercentuais.Open();
    // The new index is appended but not posted. Posting the detail below must post it first.
    indices.Append();
    indices.FieldByName("TX_DESCRICAO").SetAsString("IGP-M");
    dtm->tblIndicesPercentuais.Append();
    dtm->tblIndicesPercentuais.FieldByName("PR_INDICE").SetAsFloat(0.45);
    // Posting the percentage posts the pending index, and the detail row takes that index's new
    // id.
    dtm->tblIndicesPercentuais.Post();
    EXPECT_EQ(valor("SELECT ID_INDICE FROM QSV_INDICES_PERCENTUAIS"),
              QString::number(indices.FieldByName("ID_INDICE").AsInteger()));
    // Two indices: "Primeiro" from the loop plus "IGP-M", posted through its percentage.
    EXPECT_EQ(contar("QSV_INDICES"), 2);
}
