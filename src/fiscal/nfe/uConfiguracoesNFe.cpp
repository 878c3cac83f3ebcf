#include "fiscal/nfe/uConfiguracoesNFe.h"

#include "platform/base/IniFile.h"

#include <QDir>

void TGeralConfNFe::SetModeloDF(TfscModeloDF Valor)
{
    m_modeloDF = Valor;
    m_modeloDFCodigo = ModeloDFToStr(Valor).toInt();
}

void TGeralConfNFe::SetIdCSC(const QString &Valor)
{
    if (Valor == m_idCSC)
        return;
    bool ok = false;
    const int numero = Valor.trimmed().toInt(&ok);
    m_idCSC = QStringLiteral("%1").arg(ok ? numero : 0, 6, 10, QLatin1Char('0'));
}

void TGeralConfNFe::SetCSC(const QString &Valor)
{
    if (Valor == m_csc)
        return;
    m_csc = Valor.trimmed();
}

void TGeralConfNFe::GravarIni(IniFile &Ini, const QString &Secao) const
{
    Ini.WriteString(Secao, QStringLiteral("IdCSC"), m_idCSC);
    Ini.WriteInteger(Secao, QStringLiteral("ModeloDF"), int(m_modeloDF));
    Ini.WriteInteger(Secao, QStringLiteral("VersaoDF"), int(m_versaoDF));
    Ini.WriteBool(Secao, QStringLiteral("AtualizarXMLCancelado"), AtualizarXMLCancelado);
    Ini.WriteInteger(Secao, QStringLiteral("VersaoQRCode"), int(VersaoQRCode));
    Ini.WriteBool(Secao, QStringLiteral("CamposFatObrigatorios"), CamposFatObrigatorios);
    Ini.WriteInteger(Secao, QStringLiteral("TagNT2018005"), int(ForcarGerarTagRejeicao938));
}

namespace {

// An ordinal of an enumeration read from a file; values outside it keep the
// current one.
template <typename E>
E OrdinalLido(const IniFile &Ini, const QString &Secao, const char *Chave, E Atual, int Ultimo)
{
    const int valor = Ini.ReadInteger(Secao, QLatin1String(Chave), int(Atual));
    return valor >= 0 && valor <= Ultimo ? static_cast<E>(valor) : Atual;
}

} // namespace

void TGeralConfNFe::LerIni(const IniFile &Ini, const QString &Secao)
{
    SetIdCSC(Ini.ReadString(Secao, QStringLiteral("IdCSC"), m_idCSC));
    SetCSC(Ini.ReadString(Secao, QStringLiteral("CSC"), m_csc));
    SetModeloDF(OrdinalLido(Ini, Secao, "ModeloDF", m_modeloDF, int(TfscModeloDF::moNFCe)));
    SetVersaoDF(OrdinalLido(Ini, Secao, "VersaoDF", m_versaoDF, int(TfscVersaoDF::ve400)));
    AtualizarXMLCancelado = Ini.ReadBool(Secao, QStringLiteral("AtualizarXMLCancelado"), AtualizarXMLCancelado);
    VersaoQRCode = OrdinalLido(Ini, Secao, "VersaoQRCode", VersaoQRCode, int(TfscVersaoQrCode::veqr200));
    CamposFatObrigatorios = Ini.ReadBool(Secao, QStringLiteral("CamposFatObrigatorios"), CamposFatObrigatorios);
    ForcarGerarTagRejeicao938 = OrdinalLido(Ini, Secao, "TagNT2018005", ForcarGerarTagRejeicao938,
                                            int(TForcarGeracaoTag::fgtSempre));
}

void TArquivosConfNFe::GravarIni(IniFile &Ini, const QString &Secao) const
{
    Ini.WriteBool(Secao, QStringLiteral("SalvarEvento"), SalvarEvento);
    Ini.WriteBool(Secao, QStringLiteral("SalvarApenasNFeProcessadas"), SalvarApenasNFeProcessadas);
    Ini.WriteBool(Secao, QStringLiteral("EmissaoPathNFe"), EmissaoPathNFe);
    Ini.WriteBool(Secao, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
    Ini.WriteString(Secao, QStringLiteral("PathNFe"), PathNFe);
    Ini.WriteString(Secao, QStringLiteral("PathInu"), PathInu);
    Ini.WriteString(Secao, QStringLiteral("PathEvento"), PathEvento);
    Ini.WriteString(Secao, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

void TArquivosConfNFe::LerIni(const IniFile &Ini, const QString &Secao)
{
    SalvarEvento = Ini.ReadBool(Secao, QStringLiteral("SalvarEvento"), SalvarEvento);
    SalvarApenasNFeProcessadas = Ini.ReadBool(Secao, QStringLiteral("SalvarApenasNFeProcessadas"),
                                              SalvarApenasNFeProcessadas);
    EmissaoPathNFe = Ini.ReadBool(Secao, QStringLiteral("EmissaoPathNFe"), EmissaoPathNFe);
    NormatizarMunicipios = Ini.ReadBool(Secao, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
    PathNFe = Ini.ReadString(Secao, QStringLiteral("PathNFe"), PathNFe);
    PathInu = Ini.ReadString(Secao, QStringLiteral("PathInu"), PathInu);
    PathEvento = Ini.ReadString(Secao, QStringLiteral("PathEvento"), PathEvento);
    PathArquivoMunicipios = Ini.ReadString(Secao, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

QString TArquivosConfNFe::LiteralPathNFe(int CodigoModelo, const QString &NomeModeloDono)
{
    switch (CodigoModelo) {
    case 55: return QStringLiteral("NFe");
    case 65: return QStringLiteral("NFCe");
    default: return NomeModeloDono.isEmpty() ? QStringLiteral("NFe") : NomeModeloDono;
    }
}

QString TArquivosConfNFe::PastaDoEvento(const QString &Pasta, TfscTpEvento TipoEvento, bool AdicionarLiteral)
{
    if (Pasta.isEmpty())
        return Pasta;
    QString pasta = Pasta;
    if (AdicionarLiteral) {
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        pasta += TipoEventoToNome(TipoEvento);
    }
    QDir().mkpath(pasta);
    return pasta;
}

void TConfiguracoesNFe::GravarIni(IniFile &Ini) const
{
    Geral.GravarIni(Ini, SessaoIni);
    Arquivos.GravarIni(Ini, SessaoIni);
}

void TConfiguracoesNFe::LerIni(const IniFile &Ini)
{
    Geral.LerIni(Ini, SessaoIni);
    Arquivos.LerIni(Ini, SessaoIni);
}
