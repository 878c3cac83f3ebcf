/*
 * Reads single fields of the commercial module's settings row for the documents' windows. Each
 * call reads the dataset's current row, so that dataset must be open on its row before any call.
 */
#include "data/documentos/ConfiguracaoDocumentos.h"

#include "data/comercial/udtmOvani.h"
#include "platform/db/Field.h"

using namespace Qt::StringLiterals;

QString AplicacaoDocumentos()
{
    return dtmOvani()->tblConfiguracao.FieldByName(u"TP_APLICACAO"_s).AsString().trimmed();
}

int LimiteLinhasPedido()
{
    return dtmOvani()->tblConfiguracao.FieldByName(u"NR_LINHAS_PEDIDO"_s).AsInteger();
}

int LimiteLinhasOrcamento()
{
    return dtmOvani()->tblConfiguracao.FieldByName(u"NR_LINHAS_VENDA"_s).AsInteger();
}

ProdutosOferecidos ProdutosOferecidosPedido(int fabricante)
{
    ProdutosOferecidos oferecidos;
    oferecidos.vendidos = true;
    // Only a representative limits the offer to one manufacturer; any other kind leaves the
    // manufacturer unset.
    if (AplicacaoDocumentos() == u"R")
        oferecidos.fabricante = fabricante;
    return oferecidos;
}
