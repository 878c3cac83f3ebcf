// Every dataset of the sibling modules opens on the schema, with its
// lookups and calculated fields, and closes again.

#include "ModulosIrmaosTestSupport.h"

TEST_F(ModulosIrmaosTest, EveryDatasetOfTheSiblingModulesOpensOnTheSchema)
{
    // Creates the modules over the fresh database. The dtm accessors below are used only after
    // this call.
    iniciarModulos();
    TdtmPalinkor &plk = *dtmPalinkor();
    TdtmGorvash &grv = *dtmGorvash();
    TdtmZenthor &znt = *dtmZenthor();
    TdtmDorev &drk = *dtmDorev();
    TdtmYelto &ylt = *dtmYelto();
    // The list is written by hand, so a dataset added to a module is checked only once it is
    // listed here.
    const std::vector<Query *> datasets = {
        &plk.tblPotenciais,
        &plk.tblPotenciaisContatos,
        &plk.tblPotenciaisHistorico,
        &plk.tblClientesHistorico,
        &plk.tblFornecedoresHistorico,
        &plk.tblConfiguracao,
        &plk.tblAtendentes,
        &plk.tblPerfisClientes,
        &plk.tblPerfisFornecedores,
        &plk.tblPerfisPotenciais,
        &plk.tblOrigens,
        &plk.tblSegmentos,
        &plk.tblAtividades,
        &plk.tblAcoes,
        &plk.tblSituacoes,
        &plk.tblRegioes,
        &plk.tblPaises,
        &plk.tblEstados,
        &plk.tblCidades,
        &plk.tblBairros,
        &grv.tblConfiguracao,
        &grv.tblProdutosComposicao,
        &grv.tblProdutosProcessos,
        &grv.tblMaquinas,
        &grv.tblOperacoes,
        &grv.tblOperadores,
        &grv.tblTiposOrdens,
        &grv.tblTiposParadas,
        &grv.tblOrdens,
        &grv.tblOrdensComposicao,
        &grv.tblOrdensProcessos,
        &grv.tblOrdensParciais,
        &grv.tblOrdensPartes,
        &grv.tblEntradas,
        &grv.tblEntradasProdutos,
        &grv.tblRetornos,
        &grv.tblRetornosProdutos,
        &grv.tblEmbalagens,
        &znt.tblConfiguracao,
        &znt.tblOrdens,
        &znt.tblOrdensProdutos,
        &znt.tblOrdensServicos,
        &znt.tblOrdensRecebimentos,
        &znt.tblOrcamentos,
        &znt.tblOrcamentosProdutos,
        &znt.tblOrcamentosServicos,
        &znt.tblNotas,
        &znt.tblNotasServicos,
        &znt.tblNotasProdutos,
        &znt.tblNotasRecebimentos,
        &znt.tblContratos,
        &znt.tblContratosServicos,
        &znt.tblContratosRecebimentos,
        &znt.tblEquipamentos,
        &znt.tblClientesEquipamentos,
        &znt.tblAtendentes,
        &znt.tblServicos,
        &znt.tblTecnicos,
        &znt.tblVendedores,
        &znt.tblTiposOrdens,
        &znt.tblSeries,
        &znt.tblNatureza,
        &znt.tblVeiculos,
        &drk.tblConfiguracao,
        &drk.tblPeriodos,
        &drk.tblFuncionarios,
        &drk.tblFuncionariosHorarios,
        &drk.tblFuncionariosTotais,
        &drk.tblApontamentos,
        &drk.tblFuncionariosDependentes,
        &drk.tblFuncionariosUniformes,
        &drk.tblFuncionariosAtestados,
        &drk.tblFuncionariosAfastamentos,
        &drk.tblFuncionariosHabilidades,
        &drk.tblFuncionariosTurmas,
        &drk.tblHorarios,
        &drk.tblHorariosDias,
        &drk.tblFeriados,
        &drk.tblRecessos,
        &drk.tblJustificativas,
        &drk.tblEventos,
        &drk.tblOcorrencias,
        &drk.tblSetores,
        &drk.tblFuncoes,
        &drk.tblFuncoesRemuneracoes,
        &drk.tblFuncoesEncargos,
        &drk.tblFuncoesBeneficios,
        &drk.tblCandidatos,
        &drk.tblCandidatosTestes,
        &drk.tblTestes,
        &drk.tblVagas,
        &drk.tblVagasCandidatos,
        &drk.tblFormacao,
        &drk.tblEscolaridade,
        &drk.tblEstadoCivil,
        &drk.tblHabilidades,
        &drk.tblCursos,
        &drk.tblTurmas,
        &drk.tblTurmasFuncionarios,
        &drk.tblEncargos,
        &drk.tblEncargosSociais,
        &drk.tblEncargosTrabalhistas,
        &drk.tblEncargosDemissionais,
        &drk.tblAgendamento,
        &drk.tblSirenes,
        &ylt.tblConfiguracao,
        &ylt.tblContratos,
        &ylt.tblContratosProdutos,
        &ylt.tblContratosInsumos,
        &ylt.tblContratosServicos,
        &ylt.tblContratosRecebimentos,
        &ylt.tblOrcamentos,
        &ylt.tblOrcamentosFuncionarios,
        &ylt.tblOrcamentosMaquinas,
        &ylt.tblOrcamentosUniformes,
        &ylt.tblOrcamentosMateriais,
        &ylt.tblOrcamentosImplantacao,
        &ylt.tblOrcamentosManutencao,
        &ylt.tblOrcamentosOutros,
        &ylt.tblOrcamentosImpostos,
    };
    for (Query *dataset : datasets) {
        // SCOPED_TRACE adds the dataset's name to any failure in this iteration, which shows which
        // of the many datasets failed.
        SCOPED_TRACE(dataset->Name().toStdString());
        // An empty name would also leave the trace above empty.
        EXPECT_FALSE(dataset->Name().isEmpty());
        // EXPECT_NO_THROW, not an ASSERT, so one failing dataset does not stop the loop; the
        // Active and CanModify checks still run for it.
        EXPECT_NO_THROW(dataset->Open());
        EXPECT_TRUE(dataset->Active());
        // Each dataset must also be editable once open.
        EXPECT_TRUE(dataset->CanModify());
    }
    // Nothing may have been reported by dialog while the datasets were opening. A problem reported
    // that way would not throw, so EXPECT_NO_THROW alone would miss it.
    EXPECT_TRUE(dialogs->shown().empty());
    // The datasets are closed only after every one has been opened and checked, so all of them are
    // open together during the checks.
    for (Query *dataset : datasets)
        dataset->Close();
}

TEST_F(ModulosIrmaosTest, AProductsCompositionBelongsToTheCurrentProductAndShowsItsManufacturedComponent)
{
    iniciarModulos();
    // Product 500 is flagged for manufacturing (TP_FABRICACAO 'S') and becomes the component
    // below.
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TP_FABRICACAO, VL_COMPRA) "
             "VALUES (500, 'P500', 'CHAPA', 'S', 12.5)");
    TdtmOvani &comercial = *dtmOvani();
    comercial.tblListagemProdutos.Open();
    comercial.tblProdutos.Open();
    // The new product is only appended; the test never posts it itself.
    comercial.tblProdutos.Append();
    comercial.tblProdutos.FieldByName("TX_DESCRICAO").SetAsString("MESA");
    Query &composicao = dtmGorvash()->tblProdutosComposicao;
    composicao.Open();
    // Appending a component while the product is still being inserted must first post the product,
    // so the product's id exists for the component row.
    composicao.Append();
    // The new product was posted first, so the component row carries its id.
    EXPECT_EQ(comercial.tblProdutos.State(), DatasetState::Edit);
    EXPECT_EQ(composicao.FieldByName("ID_PRODUTO").AsInteger(),
              comercial.tblProdutos.FieldByName("ID_PRODUTO").AsInteger());
    // Setting the component id is enough to fill its code, description and purchase price from
    // product 500.
    composicao.FieldByName("ID_COMPONENTE").SetAsInteger(500);
    composicao.Post();
    EXPECT_EQ(composicao.FieldByName("CD_PRODUTO").AsString(), "P500");
    EXPECT_EQ(composicao.FieldByName("TX_PRODUTO").AsString(), "CHAPA");
    // 12.5 is exactly representable as a double, so an exact comparison is sound.
    EXPECT_EQ(composicao.FieldByName("VL_COMPRA").AsFloat(), 12.5);
    // The composition shows only the new product's row.
    EXPECT_EQ(composicao.RecordCount(), 1);
}
