// The item-report filter set shared by the ordered- and sold-products windows.

#include "forms/reports/umstRelatorioItens.h"

#include "core/udtmSistema.h"
#include "data/relatorios/ConsultasItens.h"
#include "data/relatorios/ConsultasOrcamentosPedidos.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "forms/reports/FiltrosComuns.h"
#include "forms/reports/FiltrosRelatorio.h"
#include "data/relatorios/TextosRelatorio.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBRadioGroup.h"

#include <QCheckBox>
#include <QLayout>

namespace {

// The values of the ticked entries of a list, or none when the list is not in use.
std::optional<QVariantList> marcadosItens(const FiltroMultiplo *lista, const QString &campo)
{
    // An inactive list gives nullopt, meaning no restriction by the list. An active one gives the
    // values of column `campo` of the ticked entries.
    return lista->Ativo() ? std::optional(lista->Marcados(campo)) : std::nullopt;
}

// Returns a null QVariant for an inactive filter, whatever record its combo still shows.
QVariant idItens(const FiltroPar *filtro)
{
    return filtro->Ativo() ? filtro->Id() : QVariant();
}

}  // namespace

// The three place queries are built on the system database in the initialiser list, because
// criarFiltrosLocais, called from the body, sets their SQL and builds filters on them. Row 0 holds
// period, seller and class; row 1 client, point of sale and group; row 2 consignee, manufacturer
// and product; row 3 CFOP and the three places; row 4 batch, serial number and order.
TmstRelatorioItens::TmstRelatorioItens(const QString &name, const QString &titulo, const QString &tituloPeriodo,
                                       const QString &nomeSerie, QWidget *parent)
    : TmstRelatorio(name, titulo, parent),
      tblCidades(dtmSistema()->IBODatabase),
      tblEstados(dtmSistema()->IBODatabase),
      tblBairros(dtmSistema()->IBODatabase)
{
    TdtmOvani &ovani = *dtmOvani();
    periodo = new FiltroPeriodo(ClientArea(), tituloPeriodo);
    Colocar(periodo, 0, 0);
    cliente = NovoFiltroCliente(ClientArea());
    // The client list sits inside the client group and shows TX_NOME from the clients table;
    // LerFiltrosItens reads its ID_CLIENTE values.
    clientes = new FiltroMultiplo(cliente, QStringLiteral("chkMultiClientes"), QStringLiteral("chkClientes"),
                                  dtmQuistavell()->tblClientes, QStringLiteral("TX_NOME"), true);
    Colocar(cliente, 1, 0);
    vendedor = NovoFiltroVendedor(ClientArea());
    Colocar(vendedor, 0, 1);
    pontoVenda = NovoFiltroPontoVenda(ClientArea());
    Colocar(pontoVenda, 1, 1);
    classe = NovoFiltroClasse(ClientArea());
    classes = new FiltroMultiplo(classe, QStringLiteral("chkMultiClasses"), QStringLiteral("chkClasses"),
                                 ovani.tblClasses, QStringLiteral("TX_DESCRICAO"));
    Colocar(classe, 0, 2);
    grupo = new FiltroPar(ClientArea(), QStringLiteral(" Grupo "), QStringLiteral("chkGrupo"), QStringLiteral("edtGrupo"),
                          ovani.tblGrupos, QStringLiteral("ID_GRUPO"), QStringLiteral("TX_DESCRICAO"),
                          QStringLiteral("Grupo: "));
    Colocar(grupo, 1, 2);
    consignatario = NovoFiltroConsignatario(ClientArea());
    Colocar(consignatario, 2, 0);
    fabricante = NovoFiltroFabricante(ClientArea());
    Colocar(fabricante, 2, 1);
    criarFiltrosProduto();
    criarFiltrosLocais();
    lote = new FiltroTexto(ClientArea(), QStringLiteral(" Nº Lote "), QStringLiteral("chkLote"),
                           QStringLiteral("edtLote"), QStringLiteral("Lote: "));
    Colocar(lote, 4, 0);
    // The object names come from `nomeSerie`, so each window chooses them; e.g. "Serie" gives
    // chkSerie and edtSerie.
    numeroSerie = new FiltroTexto(ClientArea(), QStringLiteral(" Nº Serie "), QStringLiteral("chk") + nomeSerie,
                                  QStringLiteral("edt") + nomeSerie, QStringLiteral("Série: "), QStringLiteral("Todas"));
    Colocar(numeroSerie, 4, 1);
    // Index 0 orders by code and index 1 by description; LerFiltrosItens turns index 1 into
    // porDescricao.
    rdgOrdem = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgOrdem"), QStringLiteral(" Ordem "),
                               {QStringLiteral("Código"), QStringLiteral("Descrição")}, 0, 2);
    Colocar(rdgOrdem, 4, 2);
}

TmstRelatorioItens::~TmstRelatorioItens() = default;

// Adds a second lookup inside the product group over the same products table and the same
// ID_PRODUTO key, but showing CD_PRODUTO, so a product can be picked by its code.
void TmstRelatorioItens::criarFiltrosProduto()
{
    Dataset &produtos = dtmOvani()->tblProdutos;
    produto = new FiltroPar(ClientArea(), QStringLiteral(" Produto "), QStringLiteral("chkProduto"),
                            QStringLiteral("edtProduto"), produtos, QStringLiteral("ID_PRODUTO"),
                            QStringLiteral("TX_DESCRICAO"), QStringLiteral("Produto: "));
    // The same product chosen by its code.
    edtCodigo = new DBLookupCombo(produto);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->SetLookup(&produtos, QStringLiteral("ID_PRODUTO"), QStringLiteral("CD_PRODUTO"));
    produto->layout()->addWidget(edtCodigo);
    // Entering the code box unticks the group's "all" box, which turns the product filter on
    // before a code is picked.
    ControlEvents::Of(edtCodigo).OnEnter = [this] { produto->chkTodos->setChecked(false); };
    Colocar(produto, 2, 2);
    cfop = new FiltroPar(ClientArea(), QStringLiteral(" CFOP "), QStringLiteral("chkCfop"), QStringLiteral("edtCfop"),
                         dtmOvani()->tblCFOP, QStringLiteral("ID_CFOP"), QStringLiteral("CD_CFOP"),
                         QStringLiteral("CFOP: "), QStringLiteral("Todas"));
    cfops = new FiltroMultiplo(cfop, QStringLiteral("chkMultiCFOP"), QStringLiteral("chkCFOPs"), dtmOvani()->tblCFOP,
                               QStringLiteral("CD_CFOP"));
    Colocar(cfop, 3, 0);
}

void TmstRelatorioItens::criarFiltrosLocais()
{
    // Holds one entry per client place: its kind, its query, the group's title, the base of the
    // object names, the caption, and where to store the single filter and the list.
    const struct {
        LocalClientes local;
        Query *lista;
        const char *titulo, *nome, *rotulo;
        FiltroPar **filtro;
        FiltroMultiplo **multiplo;
    } locais[] = {
        {LocalClientes::Cidade, &tblCidades, " Cidade ", "Cidade", "Cidade: ", &cidade, &cidades},
        {LocalClientes::Estado, &tblEstados, " Estado ", "Estado", "Estado: ", &estado, &estados},
        {LocalClientes::Bairro, &tblBairros, " Bairro ", "Bairro", "Bairro: ", &bairro, &bairros},
    };
    int coluna = 0;
    for (const auto &local : locais) {
        // The place column serves as both key and display, so places are matched by their text.
        const QString campo = ColunaLocalClientes(local.local);
        const QString nome = QString::fromLatin1(local.nome);
        // The query receives the place SQL first; both filters of the entry then read that one
        // query.
        SqlLocaisClientes(local.local).Aplicar(*local.lista);
        *local.filtro = new FiltroPar(ClientArea(), QString::fromLatin1(local.titulo), QStringLiteral("chk") + nome,
                                      QStringLiteral("edt") + nome, *local.lista, campo, campo,
                                      QString::fromLatin1(local.rotulo));
        *local.multiplo = new FiltroMultiplo(*local.filtro, QStringLiteral("chkMulti") + nome,
                                             QStringLiteral("lst") + nome, *local.lista, campo);
        // The pre-increment puts city, state and district in columns 1 to 3 of row 3, next to CFOP
        // in column 0.
        Colocar(*local.filtro, 3, ++coluna);
    }
}

// centroCusto, lote and numeroSerie are assigned only when their filters are active; otherwise
// they keep what the struct already holds. Every other field is overwritten on each call.
void TmstRelatorioItens::LerFiltrosItens(FiltroItensDocumento &filtro) const
{
    filtro.porDescricao = rdgOrdem->ItemIndex() == 1;
    filtro.clientes = marcadosItens(clientes, QStringLiteral("ID_CLIENTE"));
    filtro.classes = marcadosItens(classes, QStringLiteral("ID_CLASSE"));
    filtro.bairros = marcadosItens(bairros, QStringLiteral("TX_BAIRRO"));
    filtro.cidades = marcadosItens(cidades, QStringLiteral("TX_CIDADE"));
    filtro.estados = marcadosItens(estados, QStringLiteral("TX_ESTADO"));
    filtro.cfops = marcadosItens(cfops, QStringLiteral("ID_CFOP"));
    filtro.inicio = periodo->Inicio();
    filtro.fim = periodo->Fim();
    filtro.cliente = idItens(cliente);
    filtro.vendedor = idItens(vendedor);
    // The point of sale restricts by its cost centre, read from the chosen record's
    // ID_CENTROCUSTO, not by its own id.
    if (pontoVenda->Ativo())
        filtro.centroCusto = pontoVenda->Valor(QStringLiteral("ID_CENTROCUSTO"));
    filtro.classe = idItens(classe);
    filtro.grupo = idItens(grupo);
    filtro.consignatario = idItens(consignatario);
    filtro.fabricante = idItens(fabricante);
    filtro.cfop = idItens(cfop);
    filtro.produto = idItens(produto);
    if (lote->Ativo())
        filtro.lote = lote->Texto();
    if (numeroSerie->Ativo())
        filtro.numeroSerie = numeroSerie->Texto();
    // An inactive city or state gives a null QVariant, which converts to an empty string.
    filtro.cidade = idItens(cidade).toString();
    filtro.estado = idItens(estado).toString();
}

// The run title joins these filters' pieces in this order; the client and the places are not among
// them.
void TmstRelatorioItens::DefinirTextosItens()
{
    DefinirTexto(QStringLiteral("TX_TITULO"), JuntarPecas({classe->Peca(), grupo->Peca(), fabricante->Peca(),
                                                           pontoVenda->Peca(), consignatario->Peca(), vendedor->Peca(),
                                                           produto->Peca()}));
    DefinirTexto(QStringLiteral("TX_PERIODO"), periodo->Texto());
}
