/*
 * Fills the protocol fields that every document kind shares, plus the key, from the group TLeitor
 * extracted last, with one LerCampo call per field through the uMensagemDFe helpers; versao is not
 * read here.
 */
#include "fiscal/dfe/uProtocoloDFe.h"

#include "fiscal/dfe/uLeitor.h"
#include "fiscal/dfe/uMensagemDFe.h"

void LerProtocoloDFe(TLeitor &Leitor, const QString &TagChave, TProtocoloDFe &Protocolo, QString &Chave)
{
    Protocolo.tpAmb = LerTpAmb(Leitor);
    Protocolo.verAplic = LerTexto(Leitor, QStringLiteral("verAplic"));
    Chave = LerTexto(Leitor, TagChave);
    Protocolo.dhRecbto = LerDataHora(Leitor, QStringLiteral("dhRecbto"));
    Protocolo.nProt = LerTexto(Leitor, QStringLiteral("nProt"));
    Protocolo.digVal = LerTexto(Leitor, QStringLiteral("digVal"));
    Protocolo.cStat = LerInteiro(Leitor, QStringLiteral("cStat"));
    Protocolo.xMotivo = LerTexto(Leitor, QStringLiteral("xMotivo"));
    // When cMsg and xMsg are absent they read as 0 and empty text.
    Protocolo.cMsg = LerInteiro(Leitor, QStringLiteral("cMsg"));
    Protocolo.xMsg = LerTexto(Leitor, QStringLiteral("xMsg"));
}
