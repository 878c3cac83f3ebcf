/*
 * Holds the main window's menus and toolbar as two static tables built with small helper
 * constructors. ItensMenuPrincipal lists each top-level menu followed by its entries and
 * separators, in display order. BotoesBarraPrincipal lists the toolbar buttons; most of them name
 * a menu entry by its component name, so they share that entry's opener and gating. Both tables
 * are built once, on the first call, and returned by const reference. Their rows are
 * brace-initialised by position, so the field order written here must match the order of the
 * struct members in MenuPrincipal.h.
 */
#include "app/MenuPrincipal.h"

namespace {

using Tipo = ItemMenuPrincipal::Tipo;

// Named flags passed in the ampulheta and oculto positions of entrada, so that a table row reads
// as words instead of a bare true.
constexpr bool Ampulheta = true;
// Oculto is the fifth argument, so it also needs the ampulheta argument before it: a hidden entry
// without the hourglass is written false, Oculto, as mnuCasamentos is.
constexpr bool Oculto = true;

// A top-level menu. It carries its own access code but never a shortcut, the hourglass or the
// hidden flag. An empty code, as with Ajuda, leaves the whole menu ungated.
ItemMenuPrincipal menu(const char *nome, const char *texto, const char *codigo)
{
    // Positional order: tipo, nome, texto, codigo, atalho, ampulheta, oculto.
    return {Tipo::Menu, nome, texto, codigo, "", false, false};
}

// An entry whose two flags default to off. This helper always leaves the shortcut empty, so an
// entry that needs one, such as mnuSair with Ctrl+S, is written in the table as a full initialiser
// instead.
ItemMenuPrincipal entrada(const char *nome, const char *texto, const char *codigo, bool ampulheta = false,
                          bool oculto = false)
{
    // The fifth field, the shortcut, is the empty string for every entry built here.
    return {Tipo::Entrada, nome, texto, codigo, "", ampulheta, oculto};
}

// A separator has an empty name, text and code. It is therefore never gated and has no component
// name to register an opener under.
ItemMenuPrincipal separador()
{
    return {Tipo::Separador, "", "", "", "", false, false};
}

} // namespace

// The window each entry opens is named after it (its issue registers the
// opener); entries with no window of their own say so.
const std::vector<ItemMenuPrincipal> &ItensMenuPrincipal()
{
    // The function-local static is initialised exactly once, even if the first calls race (C++11),
    // and it lives until the program exits, so the returned reference never dangles. Some rows
    // share an access code: mnuCadClasses and mnuCadGrupos both use OVN.01.06, so one right
    // governs both. Rows with an empty code, such as mnuTamanhos, mnuEfetuarLogoff or every entry
    // of Ajuda, are not gated. Of the Cadastro entries, only mnuCasamentos is hidden, so only its
    // access code can show it.
    static const std::vector<ItemMenuPrincipal> itens{
        menu("mnuCadastro", "&Cadastro", "OVN.01"),
        entrada("mnuCadClientes", "&Clientes", "OVN.01.01", Ampulheta),               // TcadClientes
        entrada("mnuCadProdutos", "&Produtos", "OVN.01.07"),                          // type step, TcadProdutos
        entrada("mnuCasamentos", "Casamentos", "", false, Oculto),                     // no window
        entrada("mnuCadTransportadoras", "&Transportadoras", "OVN.01.03", Ampulheta), // TcadTransportadoras
        entrada("mnuCadMotoristas", "Motoristas", "OVN.01.02", Ampulheta),            // TcadMotoristas
        entrada("mnuCadFabricantes", "Fabr&icantes", "OVN.01.04", Ampulheta),         // TcadFabricantes
        entrada("mnuCadEstoques", "&Estoques", "OVN.01.05", Ampulheta),               // TcadEstoques
        entrada("mnuCadUnidades", "Unidades", "OVN.01.11", Ampulheta),                // TcadUnidades
        entrada("mnuCadClasses", "Classes e &Grupos", "OVN.01.06", Ampulheta),        // TcadClasses
        entrada("mnuCadGrupos", "Grupos", "OVN.01.06"),                               // TcadGrupos
        entrada("mnuCadAliquotas", "Alíquotas", "OVN.01.15", Ampulheta),              // TcadAliquotas
        entrada("mnuTipos", "Tipos de Produtos", "OVN.01.08", Ampulheta),             // TcadTipos
        entrada("mnuTamanhos", "Tamanhos", ""),                                       // TcadTamanhos
        entrada("mnuCadCFOP", "CFOP", "OVN.01.10", Ampulheta),                        // TcadCFOP
        entrada("mnuCadAlquotasICMS", "Alíquotas ICMS", "OVN.01.16", Ampulheta),      // TcadAliquotasIcms
        entrada("mnuCadSeriesdeNotas", "Séries de Vendas", "OVN.01.14", Ampulheta),   // TcadSeriesVendas
        entrada("mnuCadVendedores", "&Vendedores", "OVN.01.21", Ampulheta),           // TcadVendedores
        entrada("mnuRotas", "Rotas", "OVN.01.09", Ampulheta),                         // TcadRotas
        entrada("mnuCadFormasRecebimento", "Formas de Recebimento", "OVN.01.40", Ampulheta),
        entrada("mnuCadPrazosRecebimento", "Prazos de Recebimento", "OVN.01.41", Ampulheta),
        entrada("mnuCadConfiguracaoPDV", "Pontos de Venda", "OVN.01.19", Ampulheta),  // TcadPontosVenda
        entrada("mnuCadFuncionriosClientes", "Funcionários Clientes", "OVN.01.22"),   // TcadClientesFuncionarios
        entrada("mnuCadIndicoes", "Indicações", "OVN.01.18", Ampulheta),              // TcadIndicacoes
        entrada("mnuCadConfiguracao", "Co&nfiguração", "OVN.01.30", Ampulheta),       // TcadConfiguracao
        separador(),
        entrada("mnuEfetuarLogoff", "Efetuar &Logoff", ""),
        {Tipo::Entrada, "mnuSair", "&Sair", "", "Ctrl+S", false, false},

        menu("mnuMovimento", "&Movimento", "OVN.02"),
        entrada("mnuMovOrcamentos", "&Orçamentos", "OVN.02.01", Ampulheta),           // TmovOrcamentos
        entrada("mnuMovPedidos", "&Pedidos", "OVN.02.02", Ampulheta),                 // manufacturer step, TmovPedidos
        entrada("mnuMovSeparacao", "Separação", "OVN.02.03", Ampulheta),              // TmovSeparacao
        entrada("mnuMovVendas", "Vendas", "OVN.02.04", Ampulheta),                    // series step, TmovVendas
        entrada("mnuMovDevolucoes", "Devoluções", "OVN.02.05", Ampulheta),            // TmovDevolucoes
        entrada("ProcessarCrditos1", "Atualizar Financeiro Clientes", "", Ampulheta), // TmovLimites
        entrada("ControledeComisses1", "Gerenciamento de Comissões", "", Ampulheta),  // TfrmComissoes
        entrada("AtribuiodeLotesporEntrega1", "Atribuição de Lotes por Entrega", ""), // TfrmEntregasLotes

        menu("mnuConsulta", "Consulta", "OVN.03"),
        entrada("ClienteseProdutosVendidos1", "Clientes e Produtos Vendidos ", ""),   // TcadClientesProdutos

        menu("mnuRelatorios", "&Relatórios", "OVN.05"),
        entrada("mnuRelProdutos", "&Produtos", "OVN.05.01"),                          // TrelProdutos
        entrada("mnuRelOrcamentos", "Relação de Orçamentos", "OVN.05.02", Ampulheta), // TrelOrcamentos
        entrada("mnuRelPedidos", "Relação de Pedidos", "OVN.05.03", Ampulheta),       // TrelPedidos
        entrada("mnuProdutosPedidos", "Produtos Pedidos", "OVN.05.04"),               // TrelPedidosProdutos
        entrada("mnuRelVendasFinanceiro", "Financeiro de Vendas", "OVN.05.10"),       // TrelVendasFinanceiro
        entrada("mnuRelMaioresClientes", "Maiores Clientes", "OVN.05.11"),            // TrelMaioresClientes
        entrada("mnuRelEstatisticaVendas", "Estatística de Vendas", "OVN.05.12"),     // TrelEstatisticaVendas
        entrada("mnuRelProdutosVendidos", "Produtos Vendidos", "OVN.05.20"),          // TrelVendasProdutos
        entrada("mnuRelMovimentacaoProdutos", "Movimentação de Produtos", "OVN.05.22"),
        entrada("ResumodeMovimentao1", "Planilha de Movimentação", ""),               // TrelResumoMovimentacao
        entrada("mnuRelMovimentacaoFinanceira", "Movimentação Financeira", "OVN.05.30", Ampulheta),
        entrada("mnuRelLimitesClientes", "Limites de Clientes", "OVN.05.40"),         // no window
        entrada("mnuRelEntregas", "Relação de Entregas", "OVN.05.41", Ampulheta),     // TrelEntregas
        entrada("mnuRelComissesporIndicao", "Comissões por Indicação", "OVN.05.50"),  // TrelComissoesIndicacao
        entrada("mnuRelComissaoVendedores", "Comissões de Vendedores", "OVN.05.51"),  // TrelComissoes(Representante)
        entrada("mnuRelEstatisticaVendedores", "Estatística de Vendedores", "OVN.05.52"), // no window
        entrada("mnuRelDemonstrativoResultados", "Demonstrativo de Resultados de Vendas", "OVN.05.60", Ampulheta,
                Oculto),                                                              // TrelDemonstrativoResultados
        entrada("mnuRelFechamentoDiario", "Fechamento Diário", "OVN.05.70", Ampulheta), // TrelVendasFechamento

        menu("mnuImpressao", "&Impressão", "OVN.06"),
        entrada("mnuImpEtiquetasEndereco", "Etiquetas para Despacho", "", Ampulheta), // TimpEtiquetasDespacho
        entrada("mnuImpMinuta", "Minuta para Despacho", "", Ampulheta),               // TimpMinutaDespacho
        entrada("mnuImpEtiquetasProdutos", "&Etiquetas de Produtos", "", Ampulheta),  // TimpEtiquetasProdutos
        entrada("CobranadeConvnios1", "Cobrança de Convênios", "", Ampulheta),        // TimpCobrancaConvenios

        menu("mnuIntegracao", "Integração", "OVN.07"),
        entrada("mnuIntExportarDados", "Enviar Dados para o PDV", "OVN.07.01", Ampulheta),   // TfrmDadosExportar
        entrada("mnuIntImportarDados", "Receber Dados do PDV", "OVN.07.02", Ampulheta),      // TfrmDadosImportar
        entrada("mnuIntEnviarProdutosFilizola", "Enviar Produtos Filizola", "OVN.07.03", Ampulheta),

        menu("mnuManutencao", "Manutenção", "OVN.08"),
        entrada("LimpezadeBancodeDados1", "Limpeza de Banco de Dados", ""),          // TfrmLimparBanco

        menu("mnuAjuda", "Ajuda", ""),
        entrada("SuporteRemoto1", "Suporte Remoto", ""),
        entrada("NotasdaVerso1", "Treinamento Online", ""),
        separador(),
        entrada("mnuSobre", "Sobre", ""),
    };
    // Every call returns the same vector. Its char pointers all point to string literals, so they
    // stay valid for the whole run as well.
    return itens;
}

// A button with a non-empty entrada takes that menu entry's opener and visibility. The button's
// own ampulheta field matters only for buttons of the toolbar alone, whose entrada is empty and
// which are opened by their own name: here btnMovVendasConsignadas and btnManifestos, both with
// the hourglass.
const std::vector<BotaoBarraPrincipal> &BotoesBarraPrincipal()
{
    // The rows with every text empty are separators; an empty name marks them. Their glyph,
    // SP_CustomBase, is not one of Qt's standard pixmaps. Only the first two buttons carry a
    // tooltip text; the others have an empty dica.
    static const std::vector<BotaoBarraPrincipal> botoes{
        {"btnCadClientes", "&Clientes", "Cadastro de Clientes", "mnuCadClientes", false, QStyle::SP_DirHomeIcon},
        {"btnCadProdutos", "&Produtos", "Cadastro de Produtos", "mnuCadProdutos", false,
         QStyle::SP_FileDialogDetailedView},
        // TmovVendasConsignadas
        {"btnMovVendasConsignadas", "Consignados", "", "", Ampulheta, QStyle::SP_ArrowBack},
        {"btnMovOrcamentos", "Orçamentos", "", "mnuMovOrcamentos", false, QStyle::SP_FileDialogInfoView},
        {"btnMovPedidos", "&Pedidos", "", "mnuMovPedidos", false, QStyle::SP_FileDialogListView},
        {"btnMovSeparacao", "Separação", "", "mnuMovSeparacao", false, QStyle::SP_DialogApplyButton},
        {"btnMovDevolucoes", "Devoluções", "", "mnuMovDevolucoes", false, QStyle::SP_BrowserReload},
        {"", "", "", "", false, QStyle::SP_CustomBase},
        {"btnMovVendas", "Notas Fiscais", "", "mnuMovVendas", false, QStyle::SP_FileIcon},
        {"", "", "", "", false, QStyle::SP_CustomBase},
        // TmovManifestos; always shown
        {"btnManifestos", "&Manifestos", "", "", Ampulheta, QStyle::SP_FileDialogContentsView},
    };
    // Like the menu table, this one is built on the first call and then shared, so callers may
    // keep the reference for the run.
    return botoes;
}
