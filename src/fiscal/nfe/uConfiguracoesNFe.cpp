/*
 * Implements the NF-e branches of the framework's settings tree. The general branch normalizes its
 * NFC-e token id and token through setters and derives the numeric model code. The file branch
 * builds the NF-e, voiding and event folders from the framework's path rule. Both branches copy
 * and persist their own fields after the base branch's. INI reading uses each current value as the
 * default, so missing keys leave the settings as they are.
 */
#include "fiscal/nfe/uConfiguracoesNFe.h"

#include "fiscal/dfe/uConfIni.h"
#include "fiscal/dfe/uFiscalDFe.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "platform/base/IniFile.h"

#include <QDir>

TGeralConfNFe::TGeralConfNFe(TConfiguracoes &AOwner) : TGeralConf(AOwner) {}

void TGeralConfNFe::SetModeloDF(TfscModeloDF Valor)
{
    m_modeloDF = Valor;
    // The numeric code follows the model's text form; text that is not a number gives 0.
    m_modeloDFCodigo = ModeloDFToStr(Valor).toInt();
}

void TGeralConfNFe::SetIdCSC(const QString &Valor)
{
    // The raw text is compared with the padded stored form, so "12" against "000012" still runs
    // the normalizing below, with the same result.
    if (Valor == m_idCSC)
        return;
    bool ok = false;
    const int numero = Valor.trimmed().toInt(&ok);
    // " 12 " trims to 12 and becomes "000012", and "abc" becomes "000000"; the width is a minimum,
    // so longer numbers keep every digit.
    m_idCSC = QStringLiteral("%1").arg(ok ? numero : 0, 6, 10, QLatin1Char('0'));
}

void TGeralConfNFe::SetCSC(const QString &Valor)
{
    if (Valor == m_csc)
        return;
    m_csc = Valor.trimmed();
}

void TGeralConfNFe::Assign(const TGeralConf &Origem)
{
    TGeralConf::Assign(Origem);
    // A source that is only the framework's branch copies just the base fields.
    const auto *nfe = dynamic_cast<const TGeralConfNFe *>(&Origem);
    if (!nfe)
        return;
    // The model goes through the setter so ModeloDFCodigo follows; the token fields are copied raw
    // because the source already holds them normalized.
    SetModeloDF(nfe->m_modeloDF);
    m_versaoDF = nfe->m_versaoDF;
    AtualizarXMLCancelado = nfe->AtualizarXMLCancelado;
    m_idCSC = nfe->m_idCSC;
    m_csc = nfe->m_csc;
    VersaoQRCode = nfe->VersaoQRCode;
    CamposFatObrigatorios = nfe->CamposFatObrigatorios;
    ForcarGerarTagRejeicao938 = nfe->ForcarGerarTagRejeicao938;
}

void TGeralConfNFe::GravarIni(IniFile &AIni) const
{
    TGeralConf::GravarIni(AIni);
    const QString &secao = m_owner.SessaoIni;
    AIni.WriteString(secao, QStringLiteral("IdCSC"), m_idCSC);
    // The token goes through the secret helper with the tree's ChaveCripto rather than being
    // written as plain text.
    ConfIni::GravarSegredo(AIni, secao, QStringLiteral("CSC"), m_csc.toUtf8(), m_owner.ChaveCripto);
    AIni.WriteInteger(secao, QStringLiteral("ModeloDF"), int(m_modeloDF));
    AIni.WriteInteger(secao, QStringLiteral("VersaoDF"), int(m_versaoDF));
    AIni.WriteInteger(secao, QStringLiteral("VersaoQRCode"), int(VersaoQRCode));
    AIni.WriteInteger(secao, QStringLiteral("TagNT2018005"), int(ForcarGerarTagRejeicao938));
    ConfIni::GravarFlags(AIni, secao,
                         {{"AtualizarXMLCancelado", AtualizarXMLCancelado},
                          {"CamposFatObrigatorios", CamposFatObrigatorios}});
}

void TGeralConfNFe::LerIni(const IniFile &AIni)
{
    TGeralConf::LerIni(AIni);
    const QString &secao = m_owner.SessaoIni;
    // The stored id is the default, so a missing key rewrites the same value.
    SetIdCSC(AIni.ReadString(secao, QStringLiteral("IdCSC"), m_idCSC));
    SetCSC(QString::fromUtf8(
        ConfIni::LerSegredo(AIni, secao, QStringLiteral("CSC"), m_csc.toUtf8(), m_owner.ChaveCripto)));
    SetModeloDF(ConfIni::LerEnum(AIni, secao, QStringLiteral("ModeloDF"), m_modeloDF, TfscModeloDF::moNFCe));
    SetVersaoDF(ConfIni::LerEnum(AIni, secao, QStringLiteral("VersaoDF"), m_versaoDF, TfscVersaoDF::ve400));
    VersaoQRCode = ConfIni::LerEnum(AIni, secao, QStringLiteral("VersaoQRCode"), VersaoQRCode,
                                    TfscVersaoQrCode::veqr200);
    ForcarGerarTagRejeicao938 = ConfIni::LerEnum(AIni, secao, QStringLiteral("TagNT2018005"),
                                                 ForcarGerarTagRejeicao938, TForcarGeracaoTag::fgtSempre);
    ConfIni::LerFlags(AIni, secao,
                      {{"AtualizarXMLCancelado", &AtualizarXMLCancelado},
                       {"CamposFatObrigatorios", &CamposFatObrigatorios}});
}

TArquivosConfNFe::TArquivosConfNFe(TConfiguracoes &AOwner) : TArquivosConf(AOwner) {}

QString TArquivosConfNFe::LiteralPathNFe(int CodigoModelo, const QString &NomeModeloDono)
{
    switch (CodigoModelo) {
    case 55: return QStringLiteral("NFe");
    case 65: return QStringLiteral("NFCe");
    // Any other code, including 0, uses the owner's model name, or NFe when that name is empty.
    default: return NomeModeloDono.isEmpty() ? QStringLiteral("NFe") : NomeModeloDono;
    }
}

QString TArquivosConfNFe::GetPathNFe(const QDateTime &Data, const QString &CNPJ, int CodigoModelo)
{
    TFiscalDFe *dono = m_owner.Owner();
    // Without an owning component the name is empty, so the literal falls back to NFe.
    const QString literal = LiteralPathNFe(CodigoModelo, dono ? dono->GetNomeModeloDFe() : QString());
    return GetPath(PathNFe, literal, CNPJ, Data);
}

QString TArquivosConfNFe::GetPathInu(const QString &CNPJ)
{
    return GetPath(PathInu, QStringLiteral("Inu"), CNPJ);
}

QString TArquivosConfNFe::GetPathEvento(TfscTpEvento TipoEvento, const QString &CNPJ, const QDateTime &Data)
{
    QString pasta = GetPath(PathEvento, QStringLiteral("Evento"), CNPJ, Data);
    // The event sub-folder is added after the framework's path, with a separator ensured between
    // them.
    if (AdicionarLiteral)
        pasta = PathComBarra(pasta) + TipoEventoToNome(TipoEvento);
    // mkpath creates every missing level; an empty path is returned as it is, without touching the
    // disk.
    if (!pasta.isEmpty())
        QDir().mkpath(pasta);
    return pasta;
}

void TArquivosConfNFe::Assign(const TArquivosConf &Origem)
{
    TArquivosConf::Assign(Origem);
    const auto *nfe = dynamic_cast<const TArquivosConfNFe *>(&Origem);
    if (!nfe)
        return;
    // Only the NF-e fields are copied here; the base fields came from the framework's Assign just
    // above.
    EmissaoPathNFe = nfe->EmissaoPathNFe;
    SalvarEvento = nfe->SalvarEvento;
    SalvarApenasNFeProcessadas = nfe->SalvarApenasNFeProcessadas;
    NormatizarMunicipios = nfe->NormatizarMunicipios;
    PathNFe = nfe->PathNFe;
    PathInu = nfe->PathInu;
    PathEvento = nfe->PathEvento;
    PathArquivoMunicipios = nfe->PathArquivoMunicipios;
}

void TArquivosConfNFe::GravarIni(IniFile &AIni) const
{
    // These keys match the ones LerIni reads, so a saved file reads back into the same file
    // settings.
    TArquivosConf::GravarIni(AIni);
    const QString &secao = m_owner.SessaoIni;
    ConfIni::GravarFlags(AIni, secao,
                         {{"SalvarEvento", SalvarEvento},
                          {"SalvarApenasNFeProcessadas", SalvarApenasNFeProcessadas},
                          {"EmissaoPathNFe", EmissaoPathNFe},
                          {"NormatizarMunicipios", NormatizarMunicipios}});
    AIni.WriteString(secao, QStringLiteral("PathNFe"), PathNFe);
    AIni.WriteString(secao, QStringLiteral("PathInu"), PathInu);
    AIni.WriteString(secao, QStringLiteral("PathEvento"), PathEvento);
    AIni.WriteString(secao, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

void TArquivosConfNFe::LerIni(const IniFile &AIni)
{
    TArquivosConf::LerIni(AIni);
    const QString &secao = m_owner.SessaoIni;
    ConfIni::LerFlags(AIni, secao,
                      {{"SalvarEvento", &SalvarEvento},
                       {"SalvarApenasNFeProcessadas", &SalvarApenasNFeProcessadas},
                       {"EmissaoPathNFe", &EmissaoPathNFe},
                       {"NormatizarMunicipios", &NormatizarMunicipios}});
    // Each path defaults to its current value when the key is absent.
    PathNFe = AIni.ReadString(secao, QStringLiteral("PathNFe"), PathNFe);
    PathInu = AIni.ReadString(secao, QStringLiteral("PathInu"), PathInu);
    PathEvento = AIni.ReadString(secao, QStringLiteral("PathEvento"), PathEvento);
    PathArquivoMunicipios = AIni.ReadString(secao, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

TConfiguracoesNFe::TConfiguracoesNFe(TFiscalComponent *AOwner)
    : TConfiguracoesDFe(AOwner, QStringLiteral("NFe"), QStringLiteral("FiscalNFeServicos"))
{
}
