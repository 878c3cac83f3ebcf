/*
 * Holds the file-saving settings of a fiscal component and builds the folders where its documents,
 * downloads and events are written. PathSalvar and PathSchemas fill an empty setting from the
 * program folder once the owning configuration has an owner, and store the result ending in a
 * slash. GetPath appends subfolders in the order held in OrdenacaoPath, building that order from
 * the Separar flags when it is empty, and creates the folder on disk. The month and day setters
 * keep the two flags consistent, and LerIni goes through them. GravarIni and LerIni do nothing
 * when the owner's section name is empty.
 */
#include "fiscal/dfe/uArquivosConf.h"

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uConfIni.h"
#include "fiscal/dfe/uConfiguracoes.h"
#include "fiscal/dfe/uFiscalDFe.h"
#include "fiscal/dfe/uWebServicesConf.h"

#include "platform/base/IniFile.h"
#include "platform/base/SystemInfo.h"

#include <QDir>

namespace {

// Adds one folder to a path.
void AdicionarPasta(QString &caminho, const QString &parte)
{
    // PathComBarra avoids a doubled separator: "base/" + "123" and "base" + "123" both give
    // "base/123".
    caminho = PathComBarra(caminho) + parte;
}

QString SemBarraFinal(QString caminho)
{
    // Strips any number of trailing slashes but keeps a lone "/" root: "a//" gives "a".
    while (caminho.size() > 1 && caminho.endsWith(u'/'))
        caminho.chop(1);
    return caminho;
}

void CriarPasta(const QString &caminho)
{
    // mkpath also creates missing parent folders; its result is not checked.
    if (!caminho.isEmpty())
        QDir().mkpath(caminho);
}

} // namespace

QString PathComBarra(const QString &Pasta)
{
    // Trims first; an empty or blank folder stays empty instead of becoming "/".
    QString resultado = Pasta.trimmed();
    if (!resultado.isEmpty() && !resultado.endsWith(u'/'))
        resultado += u'/';
    return resultado;
}

// opNenhum, and any value not listed, falls through to "(nenhum)".
QString TOrdenacaoPathItem::GetDisplayName() const
{
    switch (Item) {
    case TTagOrdenacaoPath::opCNPJ: return QStringLiteral("CNPJ");
    case TTagOrdenacaoPath::opModelo: return QStringLiteral("Modelo");
    case TTagOrdenacaoPath::opData: return QStringLiteral("Data");
    case TTagOrdenacaoPath::opLiteral: return QStringLiteral("Literal");
    case TTagOrdenacaoPath::opNenhum: break;
    }
    return QStringLiteral("(nenhum)");
}

TArquivosConf::TArquivosConf(TConfiguracoes &AOwner) : m_owner(AOwner)
{
}

TArquivosConf::~TArquivosConf() = default;

QString TArquivosConf::PathSalvar() const
{
    // The member is written from a const getter, so the default and the trailing slash are stored
    // on the first call; without an owner the value stays empty.
    if (m_pathSalvar.isEmpty() && m_owner.Owner())
        m_pathSalvar = ProgramFolder() + QStringLiteral("Docs");
    m_pathSalvar = PathComBarra(m_pathSalvar);
    return m_pathSalvar;
}

QString TArquivosConf::PathSchemas() const
{
    if (m_pathSchemas.isEmpty() && m_owner.Owner())
        m_pathSchemas = ProgramFolder() + QStringLiteral("Schemas");
    m_pathSchemas = PathComBarra(m_pathSchemas);
    return m_pathSchemas;
}

QString TArquivosConf::IniServicos() const
{
    // Unlike the folder getters, this names a file, so no slash is added.
    if (m_iniServicos.isEmpty() && m_owner.Owner())
        m_iniServicos = ProgramFolder() + m_owner.WebServices().NomeRecurso + QStringLiteral(".ini");
    return m_iniServicos;
}

void TArquivosConf::SetSepararPorMes(bool AValue)
{
    m_separarPorMes = AValue;
    // Turning the month off also turns the day off, so a day folder never appears without its
    // month.
    if (!AValue)
        m_separarPorDia = false;
}

void TArquivosConf::SetSepararPorDia(bool AValue)
{
    m_separarPorDia = AValue;
    // Turning the day on forces the month on, for the same reason.
    if (AValue)
        m_separarPorMes = true;
}

QString TArquivosConf::GetPath(const QString &APath, const QString &ALiteral, const QString &CNPJ,
                               const QDateTime &AData, const QString &ModeloDescr)
{
    QString caminho = APath.trimmed().isEmpty() ? PathSalvar() : APath.trimmed();
    // The starting path is kept so the end of the method can tell whether any folder was appended.
    const QString base = caminho;

    // The order is built once and stored, so Separar flags changed later have no effect until
    // OrdenacaoPath is cleared.
    if (OrdenacaoPath.isEmpty()) {
        if (SepararPorCNPJ)
            OrdenacaoPath.append({TTagOrdenacaoPath::opCNPJ});
        if (SepararPorModelo)
            OrdenacaoPath.append({TTagOrdenacaoPath::opModelo});
        // One opData entry produces the year, month and day folders together.
        if (SepararPorAno || m_separarPorMes || m_separarPorDia)
            OrdenacaoPath.append({TTagOrdenacaoPath::opData});
        if (AdicionarLiteral)
            OrdenacaoPath.append({TTagOrdenacaoPath::opLiteral});
    }

    for (const TOrdenacaoPathItem &item : OrdenacaoPath) {
        switch (item.Item) {
        case TTagOrdenacaoPath::opCNPJ: {
            // If neither the CNPJ argument nor the certificate yields digits, no CNPJ folder is
            // added.
            QString digitos = SomenteNumeros(CNPJ);
            if (digitos.isEmpty()) {
                if (TDFeSSL *ssl = m_owner.SSL())
                    digitos = SomenteNumeros(ssl->ObterCNPJCertificado());
            }
            if (!digitos.isEmpty())
                AdicionarPasta(caminho, digitos);
            break;
        }
        case TTagOrdenacaoPath::opModelo: {
            QString modelo = ModeloDescr;
            if (modelo.isEmpty() && m_owner.Owner())
                modelo = m_owner.Owner()->GetNomeModeloDFe();
            if (!modelo.isEmpty())
                AdicionarPasta(caminho, modelo);
            break;
        }
        case TTagOrdenacaoPath::opData: {
            // An empty date falls back to the current date and time.
            const QDateTime data = DataVazia(AData) ? QDateTime::currentDateTime() : AData;
            const QString ano = QStringLiteral("%1").arg(data.date().year(), 4, 10, QLatin1Char('0'));
            const QString mes = QStringLiteral("%1").arg(data.date().month(), 2, 10, QLatin1Char('0'));
            if (SepararPorAno)
                AdicionarPasta(caminho, ano);
            if (m_separarPorMes) {
                // With a year folder, the month folder is just "03"; without one, it is "YYYY03",
                // so March of year YYYY gives "YYYY/03" or "YYYY03".
                AdicionarPasta(caminho, SepararPorAno ? mes : ano + mes);
                if (m_separarPorDia)
                    AdicionarPasta(caminho, QStringLiteral("%1").arg(data.date().day(), 2, 10, QLatin1Char('0')));
            }
            break;
        }
        case TTagOrdenacaoPath::opLiteral:
            // Skipped when the path, with its trailing slashes removed, already ends with the
            // literal, so a download base ending in "Down" does not become ".../Down/Down".
            if (!ALiteral.isEmpty() && !SemBarraFinal(caminho).endsWith(ALiteral))
                AdicionarPasta(caminho, ALiteral);
            break;
        case TTagOrdenacaoPath::opNenhum:
            break;
        }
    }

    // The trailing slash is removed only when folders were appended; an untouched base is returned
    // exactly as given.
    if (caminho != base)
        caminho = SemBarraFinal(caminho);
    CriarPasta(caminho);
    return caminho;
}

QString TArquivosConf::BaseDownload(const QString &xNome)
{
    // An empty download folder is set to PathSalvar and stored, so later calls reuse it.
    if (DownloadDFe.PathDownload.isEmpty())
        DownloadDFe.PathDownload = PathSalvar();
    QString base = DownloadDFe.PathDownload;
    if (DownloadDFe.SepararPorNome && !xNome.isEmpty()) {
        QString nome;
        // Keeps only letters and digits, so "Foo & Bar S.A." becomes the folder "FooBarSA".
        for (QChar c : xNome) {
            if (c.isLetterOrNumber())
                nome += c;
        }
        base = PathComBarra(base) + nome;
    }
    return base;
}

QString TArquivosConf::GetPathDownload(const QString &xNome, const QString &CNPJ, const QDateTime &AData)
{
    return GetPath(BaseDownload(xNome), QStringLiteral("Down"), CNPJ, AData);
}

QString TArquivosConf::GetPathEvento(TfscTpEvento tipoEvento, const QString &xNome, const QString &CNPJ,
                                     const QDateTime &AData)
{
    QString caminho = GetPath(BaseDownload(xNome), QStringLiteral("Evento"), CNPJ, AData);
    // The event-kind folder goes under the GetPath result, and GetPath did not create it, so it is
    // created here. Kinds with no name add nothing but a trailing slash.
    if (AdicionarLiteral)
        caminho = PathComBarra(caminho) + TipoEventoToNome(tipoEvento);
    CriarPasta(caminho);
    return caminho;
}

void TArquivosConf::Assign(const TArquivosConf &Origem)
{
    // Going through the getters copies resolved values, so the source's defaults replace an empty
    // setting here.
    m_pathSalvar = Origem.PathSalvar();
    m_pathSchemas = Origem.PathSchemas();
    m_iniServicos = Origem.IniServicos();
    Salvar = Origem.Salvar;
    AdicionarLiteral = Origem.AdicionarLiteral;
    SepararPorCNPJ = Origem.SepararPorCNPJ;
    SepararPorModelo = Origem.SepararPorModelo;
    OrdenacaoPath = Origem.OrdenacaoPath;
    SepararPorAno = Origem.SepararPorAno;
    // Copied directly rather than through the setters; the source's pair already obeys the
    // day-implies-month rule.
    m_separarPorMes = Origem.m_separarPorMes;
    m_separarPorDia = Origem.m_separarPorDia;
    DownloadDFe = Origem.DownloadDFe;
}

void TArquivosConf::GravarIni(IniFile &AIni) const
{
    const QString &secao = m_owner.SessaoIni;
    if (secao.isEmpty())
        return;
    AIni.WriteString(secao, QStringLiteral("PathSalvar"), PathSalvar());
    AIni.WriteString(secao, QStringLiteral("PathSchemas"), PathSchemas());
    AIni.WriteString(secao, QStringLiteral("IniServicos"), IniServicos());
    ConfIni::GravarFlags(AIni, secao,
                         {{"SalvarArq", Salvar}, {"AdicionarLiteral", AdicionarLiteral}, {"SepararPorCNPJ", SepararPorCNPJ},
                          {"SepararPorModelo", SepararPorModelo}, {"SepararPorAno", SepararPorAno},
                          {"SepararPorMes", m_separarPorMes}, {"SepararPorDia", m_separarPorDia}});
    AIni.WriteString(secao, QStringLiteral("Download.PathDownload"), DownloadDFe.PathDownload);
    AIni.WriteBool(secao, QStringLiteral("Download.SepararPorNome"), DownloadDFe.SepararPorNome);
}

void TArquivosConf::LerIni(const IniFile &AIni)
{
    const QString &secao = m_owner.SessaoIni;
    if (secao.isEmpty())
        return;
    m_pathSalvar = AIni.ReadString(secao, QStringLiteral("PathSalvar"), m_pathSalvar);
    m_pathSchemas = AIni.ReadString(secao, QStringLiteral("PathSchemas"), m_pathSchemas);
    m_iniServicos = AIni.ReadString(secao, QStringLiteral("IniServicos"), m_iniServicos);
    ConfIni::LerFlags(AIni, secao,
                      {{"SalvarArq", &Salvar}, {"AdicionarLiteral", &AdicionarLiteral}, {"SepararPorCNPJ", &SepararPorCNPJ},
                       {"SepararPorModelo", &SepararPorModelo}, {"SepararPorAno", &SepararPorAno}});
    // Read after the other flags through the setters, month first and then day, so a stored day of
    // true forces the month on even if the month was stored false. Current values serve as
    // defaults for missing keys.
    SetSepararPorMes(AIni.ReadBool(secao, QStringLiteral("SepararPorMes"), m_separarPorMes));
    SetSepararPorDia(AIni.ReadBool(secao, QStringLiteral("SepararPorDia"), m_separarPorDia));
    DownloadDFe.PathDownload = AIni.ReadString(secao, QStringLiteral("Download.PathDownload"), DownloadDFe.PathDownload);
    DownloadDFe.SepararPorNome = AIni.ReadBool(secao, QStringLiteral("Download.SepararPorNome"), DownloadDFe.SepararPorNome);
}
