/*
 * Helpers that join an authority's protocol to an NF-e: they find the invoice by key, check the
 * protocol's digest against the invoice's signature, copy the protocol fields, wrap invoice and
 * protocol into nfeProc, and save the result.
 */
#include "fiscal/nfe/NFeAnexarProtocolo.h"

#include "fiscal/dfe/DFeXmlSignSupport.h"
#include "fiscal/dfe/fscChaveAcesso.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscFusoHorario.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uProtocoloLoteDFe.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uFiscalNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uProcNFe.h"

#include <QFile>

TProtocoloRecebido ProtocoloDaSituacao(const TProcNFe &Protocolo, const QString &XML)
{
    TProtocoloRecebido r;
    // Only the protocol fields are copied, with the key passed as a member pointer on each side;
    // the group's text goes into XML as given.
    CopiarCamposProtocoloDFe(r, &TProtocoloRecebido::chNFe, Protocolo, &TProcNFe::chNFe);
    r.XML = XML;
    return r;
}

NotaFiscal *NotaDaChave(TNotasFiscais &Notas, const QString &Chave)
{
    const QString digitos = SomenteNumeros(Chave);
    // A key with no digits returns null at once, so it cannot match an invoice whose NumID is
    // empty.
    if (digitos.isEmpty())
        return nullptr;
    for (int i = 0; i < Notas.Count(); ++i) {
        if (Notas[i].NumID() == digitos)
            return &Notas[i];
    }
    return nullptr;
}

QString ConferirDigest(const NotaFiscal &Nota, const TProtocoloRecebido &Protocolo, bool IgnorarCaixa)
{
    if (!Nota.Configuracoes().Geral().ValidarDigest)
        return QString();
    // With validation off, or with no digVal on a protocol that does not confirm the invoice,
    // nothing is checked; a confirming protocol with no digVal gives the message, as does any
    // digVal that differs.
    if (Protocolo.digVal.isEmpty() && !TFiscalNFe::cStatConfirmada(Protocolo.cStat))
        return QString();
    const QString &assinado = Nota.NFe().signature.DigestValue;
    const Qt::CaseSensitivity caixa = IgnorarCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (!Protocolo.digVal.isEmpty() && Protocolo.digVal.compare(assinado, caixa) == 0)
        return QString();
    return QStringLiteral("DigestValue do documento ") + SomenteNumeros(Protocolo.chNFe) + QStringLiteral(" não confere.");
}

void CopiarProtocolo(NotaFiscal &Nota, const TProtocoloRecebido &Protocolo)
{
    CopiarCamposProtocoloDFe(Nota.NFe().procNFe, &TProcNFe::chNFe, Protocolo, &TProtocoloRecebido::chNFe);
}

void AnexarNFeProc(NotaFiscal &Nota, const QString &XMLNFe, const TProtocoloRecebido &Protocolo,
                   const QString &Versao, TProcNFe &Proc)
{
    Proc.XML_NFe = DFeXml::SemDeclaracao(XMLNFe);
    Proc.versao = Versao;
    if (DFeXml::BemFormado(Protocolo.XML)) {
        Proc.XML_Prot = Protocolo.XML;
    } else {
        CopiarCamposProtocoloDFe(Proc, &TProcNFe::chNFe, Protocolo, &TProtocoloRecebido::chNFe);
        // A group that is not well-formed on its own is rebuilt from the values, with the time
        // zone taken from the state coded in the key and from the receipt time.
        const QString fuso = ObterFusoHorario(CodigoParaUF(ExtrairCodigoUFChave(Protocolo.chNFe)), Protocolo.dhRecbto);
        Proc.XML_Prot = Proc.ProtNFeXML(QStringLiteral("versao=\"") + EscaparTextoXML(Versao) + u'"', true, fuso);
    }
    // XMLOriginal changes only when the nfeProc was generated.
    if (Proc.GerarXML())
        Nota.SetXMLOriginal(Proc.Gerador.ArquivoFormatoXML);
}

void SalvarNFeProcessada(NotaFiscal &Nota)
{
    const TArquivosConfNFe &arquivos = Nota.Configuracoes().Arquivos();
    // Nothing is saved when saving is off, or when only processed invoices are kept and this one
    // is not processed.
    if (!arquivos.Salvar || (arquivos.SalvarApenasNFeProcessadas && !Nota.Processada()))
        return;
    if (!Nota.NomeArq.isEmpty() && QFile::exists(Nota.NomeArq))
        Nota.FiscalNFe().SalvarXML(Nota.NomeArq, Nota.XMLOriginal());
    // The name (with its dated folder) is computed once.
    const QString nome = Nota.CalcularNomeArquivoCompleto();
    if (nome != Nota.NomeArq)
        Nota.GravarXML(nome);
}
