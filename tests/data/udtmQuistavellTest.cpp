// Creating the financial data module: its settings row, its datasets.

#include "QuistavellTestSupport.h"

TEST_F(QuistavellTest, ANewDatabaseGetsOneSettingsRowOpenWithEmptyCodesAndZeroRates)
{
    EXPECT_EQ(valores("SELECT ID_CONFIGURACAO FROM QSV_CONFIGURACAO"), QStringList{"1"});
    ASSERT_TRUE(dtm->tblConfiguracao.Active());
    EXPECT_EQ(dtm->tblConfiguracao.FieldByName("ID_CONFIGURACAO").AsInteger(), 1);
    EXPECT_EQ(dtm->tblConfiguracao.FieldByName("CD_CONTA_CLIENTES").AsString(), "");
    EXPECT_EQ(dtm->tblConfiguracao.FieldByName("PR_JUROS").AsCurrency(), Currency());
    EXPECT_EQ(dtm->tblConfiguracao.FieldByName("PR_MULTA").AsCurrency(), Currency());

    // A second module (another start) adds nothing.
    dtm.reset();
    dtm = std::make_unique<TdtmQuistavell>();
    EXPECT_EQ(contar("QSV_CONFIGURACAO"), 1);
}

TEST_F(QuistavellTest, EveryDatasetOpensOnTheSchema)
{
    TdtmQuistavell &q = *dtm;
    // Masters first, so that their details read with a current row.
    for (Query *dataset :
         {&q.tblClientes, &q.tblClientesContatos, &q.tblClientesComerciais, &q.tblClientesBancos,
          &q.tblClientesCheques, &q.tblClientesRelacoes, &q.tblClientesSpc, &q.tblClientesRecebimentos,
          &q.tblFornecedores, &q.tblFornecedoresContatos, &q.tblFornecedoresComerciais, &q.tblFornecedoresBancos,
          &q.tblFornecedoresProdutos, &q.tblFornecedoresPagamentos, &q.tblPlanoContas, &q.tblContasDebito,
          &q.tblContasCredito, &q.tblContasReceitas, &q.tblContasDespesas, &q.tblContasCorrente,
          &q.tblReceitasSinteticas, &q.tblCentrosCusto, &q.tblCentrosCustoPai, &q.tblFormasRecebimento,
          &q.tblFormasRecebimentoPrazos, &q.tblFormasRecebimentoTaxas, &q.tblFormasPagamento,
          &q.tblPrazosRecebimento, &q.tblPrazosRecebimentoParc, &q.tblPrazosRecebimentoFixo,
          &q.tblPrazosPagamento, &q.tblPrazosPagamentoParc, &q.tblPrazosPagamentoFixo, &q.tblTiposDocumentos,
          &q.tblTiposRecebimento, &q.tblTiposPagamento, &q.tblMensagens, &q.tblAlineas, &q.tblFinanciamentos,
          &q.tblIndices, &q.tblIndicesPercentuais, &q.tblCarteiras, &q.tblRecebimentos, &q.tblRecebimentosCustos,
          &q.tblPagamentos, &q.tblPagamentosCustos, &q.tblPagamentosCheques, &q.tblContratosClientes,
          &q.tblContratosRecebimentos, &q.tblContratosFornecedores, &q.tblContratosPagamentos,
          &q.tblContasBancarias, &q.tblCheques, &q.tblChequesPagamentos, &q.tblChequesTransferencias,
          &q.tblRemessas, &q.tblBancario, &q.tblBancarioPagamentos, &q.tblBancarioRecebimentos,
          &q.tblBancarioTransferencias, &q.tblBancarioEmitidos, &q.tblBancarioCompensados, &q.tblContasCaixa,
          &q.tblCaixa, &q.tblCaixaPagamentos, &q.tblCaixaRecebimentos, &q.tblCaixaTransferencias,
          &q.tblTransferencias, &q.tblPatrimonio, &q.tblPatrimonioHistorico, &q.tblPatrimonioManutencao}) {
        EXPECT_NO_THROW(dataset->Open()) << dataset->Name().toStdString();
        EXPECT_TRUE(dataset->Active()) << dataset->Name().toStdString();
    }
}
