#pragma once

#include <QString>

class Query;

// The products' photos (OVN_PRODUTOS_FOTOS). TX_IMAGEM keeps the image
// file's bare name; the files live in one folder named by the commercial
// settings (OVN_CONFIGURACAO.TX_PASTA_IMAGENS), so that every workstation
// reads the same pictures.

// The image folder of the settings; empty when none is set.
QString PastaImagensProdutos();
// The file a TX_IMAGEM names, in the image folder; empty when the name is
// empty or is not a bare file name (a folder part or "..": the name never
// leads outside the folder).
QString ArquivoImagemProduto(const QString &nome);
// "Inserir Imagem": the current photo row (or, when the product has none, a
// new one) takes the chosen file's name without its folder, and is posted.
// The file itself is not copied.
void GravarImagemFoto(Query &fotos, const QString &arquivoEscolhido);
