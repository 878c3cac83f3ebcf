/*
 * Binds each main-window entry name, and a few registration-window names, to a function that
 * builds and runs its window, and adds the steps some entries must pass before their window opens.
 * RegistrarJanelas fills the given registry and sets the static hooks through which the sales and
 * products windows open windows from other libraries. It also installs the serial picker, then
 * hands a copy of the whole registry to the shared registration opener. The helpers above it read
 * module settings from dtmOvani's configuration table, opening it on demand, to pick the window or
 * fill in its manufacturer before running it modally and deleting it.
 */
#include "app/AbridoresJanelas.h"

#include "app/RegistroJanelas.h"
#include "app/ufrmLimparBanco.h"
#include "core/AberturaCadastros.h"
#include "core/EscolhaSeries.h"
#include "data/comercial/udtmOvani.h"
#include "forms/exchange/ufrmDadosExportar.h"
#include "forms/exchange/ufrmDadosImportar.h"
#include "forms/movements/ufrmComissoes.h"
#include "forms/movements/ufrmEntregasLotes.h"
#include "forms/movements/ufrmSelecionarSerie.h"
#include "forms/movements/umovDevolucoes.h"
#include "forms/movements/umovLimites.h"
#include "forms/movements/umovManifestos.h"
#include "forms/movements/umovOrcamentos.h"
#include "forms/movements/umovPedidos.h"
#include "forms/movements/umovSeparacao.h"
#include "forms/movements/umovVendas.h"
#include "forms/movements/umovVendasConsignadas.h"
#include "forms/movements/umovVendasNFe.h"
#include "forms/printing/ufrmCobrancaImpressao.h"
#include "forms/printing/ufrmExportarFilizola.h"
#include "forms/printing/uimpCobrancaConvenios.h"
#include "forms/printing/uimpDespacho.h"
#include "forms/printing/uimpEtiquetasProdutos.h"
#include "forms/registrations/ucadAliquotas.h"
#include "forms/registrations/ucadAliquotasIcms.h"
#include "forms/registrations/ucadCFOP.h"
#include "forms/registrations/ucadClasses.h"
#include "forms/registrations/ucadClientes.h"
#include "forms/registrations/ucadClientesFuncionarios.h"
#include "forms/registrations/ucadClientesProdutos.h"
#include "forms/registrations/ucadComissoes.h"
#include "forms/registrations/ucadConfiguracao.h"
#include "forms/registrations/ucadEstoques.h"
#include "forms/registrations/ucadFabricantes.h"
#include "forms/registrations/ucadFormasRecebimento.h"
#include "forms/registrations/ucadGrupos.h"
#include "forms/registrations/ucadIndicacoes.h"
#include "forms/registrations/ucadMotoristas.h"
#include "forms/registrations/ucadPlanoContas.h"
#include "forms/registrations/ucadPontosVenda.h"
#include "forms/registrations/ucadPrazosRecebimento.h"
#include "forms/registrations/ucadProdutos.h"
#include "forms/registrations/ucadRotas.h"
#include "forms/registrations/ucadSeriesVendas.h"
#include "forms/registrations/ucadTabelas.h"
#include "forms/registrations/ucadTamanhos.h"
#include "forms/registrations/ucadTipos.h"
#include "forms/registrations/ucadTiposDocumentos.h"
#include "forms/registrations/ucadTransportadoras.h"
#include "forms/registrations/ucadUnidades.h"
#include "forms/registrations/ucadVendedores.h"
#include "forms/registrations/ufrmSelecionarFabricante.h"
#include "forms/registrations/ufrmSelecionarSerieVendas.h"
#include "forms/registrations/ufrmSelecionarTipo.h"
#include "forms/reports/urelComissoes.h"
#include "forms/reports/urelComissoesIndicacao.h"
#include "forms/reports/urelComissoesRepresentante.h"
#include "forms/reports/urelDemonstrativoResultados.h"
#include "forms/reports/urelEntregas.h"
#include "forms/reports/urelEstatisticaVendas.h"
#include "forms/reports/urelMaioresClientes.h"
#include "forms/reports/urelMovimentacaoFinanceira.h"
#include "forms/reports/urelMovimentacaoProdutos.h"
#include "forms/reports/urelOrcamentos.h"
#include "forms/reports/urelPedidos.h"
#include "forms/reports/urelPedidosProdutos.h"
#include "forms/reports/urelProdutos.h"
#include "forms/reports/urelResumoMovimentacao.h"
#include "forms/reports/urelVendasFechamento.h"
#include "forms/reports/urelVendasFinanceiro.h"
#include "forms/reports/urelVendasProdutos.h"
#include "platform/db/Field.h"

namespace {

// A window of the sales documents (sales, orders) opened modally; in
// representation mode, of the manufacturer the entry's step left current.
template <class Janela>
void AbrirComFabricante(QWidget *dono)
{
    // The QPointer clears itself if the window is destroyed while modal, so the delete below then
    // receives null, which is a no-op.
    QPointer<Janela> janela = new Janela(dono);
    TdtmOvani *ovani = dtmOvani();
    // The configuration table may still be closed the first time an entry is used; it is opened
    // here and left open for later calls.
    if (!ovani->tblConfiguracao.Active())
        ovani->tblConfiguracao.Open();
    // IdFabricante is set only when TP_APLICACAO is exactly "R", taken from whichever row
    // tblFabricantes is on now; any other value, including an empty one, leaves whatever the
    // window's constructor set.
    if (ovani->tblConfiguracao.FieldByName(QStringLiteral("TP_APLICACAO")).AsString() == u"R")
        janela->IdFabricante = ovani->tblFabricantes.FieldByName(QStringLiteral("ID_FABRICANTE")).AsInteger();
    janela->ShowModal();
    // The window is deleted here rather than left to its parent, so each click gets a fresh window
    // and the parent does not collect one per opening.
    delete janela.data();
}

// The slip window of a sale's instalments, run without being shown: the
// sales window reaches it through its hook (the two live in different
// libraries).
void ImprimirCobrancaVenda(QWidget *dono, int venda, QChar tipo)
{
    // The window is built with the sales window as parent. The fixed Origem and Selecao values and
    // the caller's Tipo are all set before Executar runs it unseen.
    QPointer<TfrmCobrancaImpressao> janela = new TfrmCobrancaImpressao(dono);
    janela->IdLancamento = venda;
    janela->Origem = QStringLiteral("OVN");
    janela->Selecao = u'F';
    janela->Tipo = tipo;
    janela->Executar();
    delete janela.data();
}

// "Comissões de Vendedores": the representatives' commissions in a
// representation business (module settings TP_APLICACAO "R"), the sellers'
// otherwise.
void AbrirComissoesVendedores(QWidget *dono)
{
    // This is a reference to the shared table, so opening it here opens it for every other user of
    // dtmOvani.
    Dataset &configuracao = dtmOvani()->tblConfiguracao;
    if (!configuracao.Active())
        configuracao.Open();
    // AbrirModal builds a temporary opener that is called at once. The choice is made at each menu
    // click, so a change of TP_APLICACAO takes effect without registering again.
    if (configuracao.FieldByName(QStringLiteral("TP_APLICACAO")).AsString() == u"R")
        AbrirModal<TrelComissoesRepresentante>()(dono);
    else
        AbrirModal<TrelComissoes>()(dono);
}

}  // namespace

// Entries of the main window (MenuPrincipal) and the windows they open. The
// sales entry ("mnuMovVendas", also the toolbar's "Notas Fiscais") needs its
// series step as precondition ("VOCÊ DEVE CADASTRAR UMA SÉRIE PARA AS NOTAS
// DE VENDA." and the series picker); the orders entry its manufacturer step;
// the products entry its product-type step.
void RegistrarJanelas(RegistroJanelas &registro)
{
    // The names are the main window's entry names exactly as spelt there, missing accents included
    // (as in "ProcessarCrditos1").
    registro.Registrar(QStringLiteral("LimpezadeBancodeDados1"), AbrirLimpezaBanco);
    registro.Registrar(QStringLiteral("btnManifestos"), AbrirModal<TmovManifestos>());
    registro.Registrar(QStringLiteral("mnuMovOrcamentos"), AbrirModal<TmovOrcamentos>());
    // Orders and sales use AbrirComFabricante instead of AbrirModal, so the window is given the
    // manufacturer before it is shown.
    registro.Registrar(QStringLiteral("mnuMovPedidos"), AbrirComFabricante<TmovPedidos>);
    registro.Registrar(QStringLiteral("mnuMovVendas"), AbrirComFabricante<TmovVendas>);
    registro.Registrar(QStringLiteral("mnuMovSeparacao"), AbrirModal<TmovSeparacao>());
    registro.Registrar(QStringLiteral("ProcessarCrditos1"), AbrirModal<TmovLimites>());
    registro.Registrar(QStringLiteral("ControledeComisses1"), AbrirModal<TfrmComissoes>());
    registro.Registrar(QStringLiteral("AtribuiodeLotesporEntrega1"), AbrirModal<TfrmEntregasLotes>());
    // The sales window's NF-e button opens the issuing window for its sale.
    TmovVendas::AbrirEmissaoNFe = AbrirModal<TmovVendasNFe>();
    registro.Registrar(QStringLiteral("mnuMovDevolucoes"), AbrirModal<TmovDevolucoes>());
    registro.Registrar(QStringLiteral("btnMovVendasConsignadas"), AbrirModal<TmovVendasConsignadas>());
    // A plain function is used here, not an AbrirModal opener, because the slip window needs the
    // sale and the type passed in, not only a parent.
    TmovVendas::AbrirCobrancaImpressao = ImprimirCobrancaVenda;
    // Confirming an order or a sale of a product sold by serial number
    // without one opens the picker of its free serials.
    InstalarEscolhaSeries(SelecionarSerieProduto);

    // Registration windows each open modally with no step, except products, whose product-type
    // step is registered below.
    registro.Registrar(QStringLiteral("mnuCadClientes"), AbrirModal<TcadClientes>());
    registro.Registrar(QStringLiteral("mnuCadProdutos"), AbrirModal<TcadProdutos>());
    registro.Registrar(QStringLiteral("mnuCadClasses"), AbrirModal<TcadClasses>());
    registro.Registrar(QStringLiteral("mnuCadTransportadoras"), AbrirModal<TcadTransportadoras>());
    registro.Registrar(QStringLiteral("mnuCadMotoristas"), AbrirModal<TcadMotoristas>());
    registro.Registrar(QStringLiteral("mnuCadFabricantes"), AbrirModal<TcadFabricantes>());
    registro.Registrar(QStringLiteral("mnuCadEstoques"), AbrirModal<TcadEstoques>());
    registro.Registrar(QStringLiteral("mnuCadUnidades"), AbrirModal<TcadUnidades>());
    registro.Registrar(QStringLiteral("mnuCadGrupos"), AbrirModal<TcadGrupos>());
    registro.Registrar(QStringLiteral("mnuCadAliquotas"), AbrirModal<TcadAliquotas>());
    registro.Registrar(QStringLiteral("mnuTipos"), AbrirModal<TcadTipos>());
    registro.Registrar(QStringLiteral("mnuTamanhos"), AbrirModal<TcadTamanhos>());
    registro.Registrar(QStringLiteral("mnuCadCFOP"), AbrirModal<TcadCFOP>());
    registro.Registrar(QStringLiteral("mnuCadAlquotasICMS"), AbrirModal<TcadAliquotasIcms>());
    registro.Registrar(QStringLiteral("mnuCadSeriesdeNotas"), AbrirModal<TcadSeriesVendas>());
    registro.Registrar(QStringLiteral("mnuCadVendedores"), AbrirModal<TcadVendedores>());
    registro.Registrar(QStringLiteral("mnuRotas"), AbrirModal<TcadRotas>());
    registro.Registrar(QStringLiteral("mnuCadFormasRecebimento"), AbrirModal<TcadFormasRecebimento>());
    registro.Registrar(QStringLiteral("mnuCadPrazosRecebimento"), AbrirModal<TcadPrazosRecebimento>());
    registro.Registrar(QStringLiteral("mnuCadConfiguracaoPDV"), AbrirModal<TcadPontosVenda>());
    registro.Registrar(QStringLiteral("mnuCadFuncionriosClientes"), AbrirModal<TcadClientesFuncionarios>());
    registro.Registrar(QStringLiteral("mnuCadIndicoes"), AbrirModal<TcadIndicacoes>());
    registro.Registrar(QStringLiteral("mnuCadConfiguracao"), AbrirModal<TcadConfiguracao>());
    registro.Registrar(QStringLiteral("ClienteseProdutosVendidos1"), AbrirModal<TcadClientesProdutos>());
    registro.Registrar(QStringLiteral("mnuIntExportarDados"), AbrirModal<TfrmDadosExportar>());
    registro.Registrar(QStringLiteral("mnuIntImportarDados"), AbrirModal<TfrmDadosImportar>());

    // Reports; the sellers' commission entry is the only one here that picks between two windows
    // at click time.
    registro.Registrar(QStringLiteral("mnuRelProdutos"), AbrirModal<TrelProdutos>());
    registro.Registrar(QStringLiteral("mnuRelOrcamentos"), AbrirModal<TrelOrcamentos>());
    registro.Registrar(QStringLiteral("mnuRelPedidos"), AbrirModal<TrelPedidos>());
    registro.Registrar(QStringLiteral("mnuProdutosPedidos"), AbrirModal<TrelPedidosProdutos>());
    registro.Registrar(QStringLiteral("mnuRelEstatisticaVendas"), AbrirModal<TrelEstatisticaVendas>());
    registro.Registrar(QStringLiteral("mnuRelEntregas"), AbrirModal<TrelEntregas>());
    registro.Registrar(QStringLiteral("mnuRelComissesporIndicao"), AbrirModal<TrelComissoesIndicacao>());
    registro.Registrar(QStringLiteral("mnuRelComissaoVendedores"), AbrirComissoesVendedores);
    registro.Registrar(QStringLiteral("mnuRelFechamentoDiario"), AbrirModal<TrelVendasFechamento>());
    registro.Registrar(QStringLiteral("mnuRelMovimentacaoFinanceira"), AbrirModal<TrelMovimentacaoFinanceira>());
    registro.Registrar(QStringLiteral("mnuRelMaioresClientes"), AbrirModal<TrelMaioresClientes>());
    registro.Registrar(QStringLiteral("mnuRelVendasFinanceiro"), AbrirModal<TrelVendasFinanceiro>());
    registro.Registrar(QStringLiteral("mnuRelProdutosVendidos"), AbrirModal<TrelVendasProdutos>());
    registro.Registrar(QStringLiteral("mnuRelMovimentacaoProdutos"), AbrirModal<TrelMovimentacaoProdutos>());
    registro.Registrar(QStringLiteral("mnuRelDemonstrativoResultados"), AbrirModal<TrelDemonstrativoResultados>());
    registro.Registrar(QStringLiteral("ResumodeMovimentao1"), AbrirModal<TrelResumoMovimentacao>());

    // Printing and export windows.
    registro.Registrar(QStringLiteral("CobranadeConvnios1"), AbrirModal<TimpCobrancaConvenios>());
    registro.Registrar(QStringLiteral("mnuImpEtiquetasEndereco"), AbrirModal<TimpEtiquetasDespacho>());
    registro.Registrar(QStringLiteral("mnuImpMinuta"), AbrirModal<TimpMinutaDespacho>());
    // This entry and the products window's hook below each hold their own
    // AbrirModal<TimpEtiquetasProdutos>() opener.
    registro.Registrar(QStringLiteral("mnuImpEtiquetasProdutos"), AbrirModal<TimpEtiquetasProdutos>());
    // The products window's lot "Etiquetas" opens it too.
    TcadProdutos::AbrirEtiquetasProdutos = AbrirModal<TimpEtiquetasProdutos>();
    registro.Registrar(QStringLiteral("mnuIntEnviarProdutosFilizola"), AbrirModal<TfrmExportarFilizola>());

    // The series step runs first. When it returns false, && stops there, so the manufacturer step
    // and the window follow only once a series has been chosen.
    registro.RegistrarPrecondicao(QStringLiteral("mnuMovVendas"), [](QWidget *dono) {
        return EscolherSerieVendas(dono)
            && EscolherFabricanteRepresentado(dono,
                                              QStringLiteral("VOCÊ DEVE CADASTRAR UM FABRICANTE PARA AS NOTAS DE VENDA."));
    });
    // EscolherTipoProduto is passed as it stands, since its signature already fits a precondition.
    registro.RegistrarPrecondicao(QStringLiteral("mnuCadProdutos"), EscolherTipoProduto);
    // Orders share the manufacturer step with sales, with their own message, but have no series
    // step.
    registro.RegistrarPrecondicao(QStringLiteral("mnuMovPedidos"), [](QWidget *dono) {
        return EscolherFabricanteRepresentado(dono,
                                              QStringLiteral("VOCÊ DEVE CADASTRAR UM FABRICANTE PARA OS PEDIDOS DE VENDA."));
    });

    // The registration windows no entry opens, reached by their own names
    // from the "..." beside a document's boxes.
    registro.Registrar(QStringLiteral("cadTabelas"), AbrirModal<TcadTabelas>());
    registro.Registrar(QStringLiteral("cadPlanoContas"), AbrirModal<TcadPlanoContas>());
    registro.Registrar(QStringLiteral("cadTiposDocumentos"), AbrirModal<TcadTiposDocumentos>());
    registro.Registrar(QStringLiteral("cadComissoes"), AbrirModal<TcadComissoes>());
    // A window opens a registration window by its name, the window alone:
    // an order's "&Produtos" takes no product-type step. The openers are
    // copied, the registry may go first.
    InstalarAbridorCadastros([janelas = registro](const QString &cadastro, QWidget *dono) {
        // The lambda holds a copy of the registry taken now, so anything registered in registro
        // after this call would be missing from it; that is why this call stays last.
        // AbrirJanela's answer is passed back to the caller.
        return janelas.AbrirJanela(cadastro, dono);
    });
}
