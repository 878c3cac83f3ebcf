/*
 * Finds the folder of the product photos and stores a chosen picture's bare file name in the photo
 * dataset. ArquivoImagemProduto turns down any name with a folder part before joining it to the
 * folder that PastaImagensProdutos reads.
 */
#include "data/comercial/FotosProdutos.h"

#include "core/udtmSistema.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

QString PastaImagensProdutos()
{
    Query consulta(dtmSistema()->IBODatabase);
    // The folder is taken from the settings row with the lowest ID_CONFIGURACAO and is trimmed.
    consulta.SetSQL(u"SELECT FIRST 1 TX_PASTA_IMAGENS FROM OVN_CONFIGURACAO ORDER BY ID_CONFIGURACAO"_s);
    consulta.Open();
    return consulta.IsEmpty() ? QString() : consulta.FieldByName(u"TX_PASTA_IMAGENS"_s).AsString().trimmed();
}

QString ArquivoImagemProduto(const QString &nome)
{
    const QString limpo = nome.trimmed();
    // Example: "../x.jpg" contains a "/" and gives an empty result, while "foto.jpg" gives
    // "foto.jpg" inside the image folder.
    if (limpo.isEmpty() || limpo == u"." || limpo == u".." || limpo.contains(u'/') || limpo.contains(u'\\'))
        return {};
    const QString pasta = PastaImagensProdutos();
    return pasta.isEmpty() ? QString() : QDir(pasta).filePath(limpo);
}

void GravarImagemFoto(Query &fotos, const QString &arquivoEscolhido)
{
    const QString nome = QFileInfo(arquivoEscolhido).fileName();
    // A chosen path that is empty, or that ends in a folder separator, has no file name and
    // changes nothing.
    if (nome.isEmpty())
        return;
    // A row added with the navigator's insert button first is already in edit.
    if (fotos.State() == DatasetState::Browse) {
        // A product without photos has no row to edit, so a new row is appended.
        if (fotos.IsEmpty())
            fotos.Append();
        else
            fotos.Edit();
    }
    fotos.FieldByName(u"TX_IMAGEM"_s).SetAsString(nome);
    fotos.Post();
}
