/*
 * Implements TGerador, which appends XML elements and groups to ArquivoFormatoXML and checks each
 * value against its format, size and required rules. A bad value adds an alert line instead of
 * stopping the write. EscreverGrupo keeps two pieces of state: the path of open groups in
 * m_tagNivel, which each alert shows, and Opcoes.NivelIdentacao for indentation. EscreverCampo
 * turns a QVariant into content by format, checks its length and then writes it. When
 * LayoutArquivoTXT holds lines, a TXT output is built alongside in three steps: IniciarRegistroTXT
 * copies a record's layout lines, PreencherCampoTXT fills their "¨" placeholders, and
 * FinalizarTXT, called last, clears what is left.
 */
#include "fiscal/dfe/uGerador.h"

#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/dfe/fscNumero.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/fscValidacoes.h"
#include "platform/base/Currency.h"

#include <QRegularExpression>
#include <QStringBuilder>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Alert texts. msgNenhumValor is compared by value later to decide whether the value is quoted.
// msgCasasDecimais ends in a blank so the count follows directly, e.g. "...permitidas 2".
const QString msgNenhumValor = QStringLiteral("Nenhum valor informado");
const QString msgMenorQueMinimo = QStringLiteral("Tamanho menor que o mínimo permitido");
const QString msgMaiorQueMaximo = QStringLiteral("Tamanho maior que o máximo permitido");
const QString msgConteudoInvalido = QStringLiteral("Conteúdo inválido");
const QString msgCasasDecimais = QStringLiteral("Numero máximo de casas decimais permitidas ");

// Exact metatype match: a Currency is not among the native numbers, so callers test it first.
bool EhCurrency(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Currency>();
}

// Bool is left out on purpose, so callers that accept it test it separately.
bool EhNumeroNativo(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// A value at exactly midnight shows only its date, so plain dates do not gain a " 00:00:00"
// suffix.
QString TextoDaData(const QDateTime &dt)
{
    QString texto = dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (dt.time() != QTime(0, 0))
        texto += QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    return texto;
}

// The value as text, the way it shows in alerts and text fields.
QString TextoDoValor(const QVariant &v)
{
    // Currency always uses "." here, whatever Opcoes.DecimalChar is, and Bool gives
    // "True"/"False"; this text is for alerts and text fields, not for decimal fields.
    if (EhCurrency(v))
        return v.value<Currency>().toString(QLatin1Char('.'));
    switch (v.metaType().id()) {
    case QMetaType::UnknownType: return QString();
    case QMetaType::Double: case QMetaType::Float: return TextoDoNumero(v.toDouble());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime: return TextoDaData(v.toDateTime());
    case QMetaType::QDate: return TextoDaData(QDateTime(v.toDate(), QTime(0, 0)));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default: return v.toString();
    }
}

// A double read from a text value, with "." or "," as decimal separator.
bool NumeroDoTexto(const QString &texto, double &numero)
{
    // The first attempt takes "." text as it is. The retry turns commas into dots, so "1,5" gives
    // 1.5, while "1.234,5" becomes "1.234.5" and fails. Infinite or NaN results count as failures.
    bool ok = false;
    numero = Aparar(texto).toDouble(&ok);
    if (!ok)
        numero = QString(Aparar(texto)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && std::isfinite(numero);
}

// Integer of the value; 0 when it does not convert. Fractions round to even.
qint64 InteiroDoValor(const QVariant &v)
{
    // std::nearbyint uses the current rounding mode, to nearest even by default: 2.5 gives 2 and
    // 3.5 gives 4. A non-finite double gives 0. Text such as "12.7" fails toLongLong and gives 0.
    if (EhCurrency(v))
        return qint64(std::nearbyint(v.value<Currency>().toDouble()));
    switch (v.metaType().id()) {
    case QMetaType::Double: case QMetaType::Float: {
        const double d = v.toDouble();
        return std::isfinite(d) ? qint64(std::nearbyint(d)) : 0;
    }
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    default: break;
    }
    if (EhNumeroNativo(v))
        return v.toLongLong();
    bool ok = false;
    const qint64 n = Aparar(v.toString()).toLongLong(&ok);
    return ok ? n : 0;
}

// Only ISO text is parsed. Any other type or unparsable text gives DataHoraVazia, which the date
// formats then treat through DataVazia.
QDateTime DataHoraDoValor(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return DataHoraFiscal(v.toDate());
    case QMetaType::QTime: return DataHoraFiscal(DataZero(), v.toTime());
    case QMetaType::QString: {
        const QDateTime dt = QDateTime::fromString(Aparar(v.toString()), Qt::ISODate);
        return dt.isValid() ? dt : DataHoraVazia();
    }
    default: return DataHoraVazia();
    }
}

// An id or a description, made into text only for an alert.
const QString &ComoTexto(const QString &texto)
{
    return texto;
}

// These overloads let the template build alerts from either label type: a QString passes by
// reference without a copy, and a C string is decoded as UTF-8 only when an alert needs it.
QString ComoTexto(const char *texto)
{
    return QString::fromUtf8(texto);
}

// The view without blanks around it: ids, tags and attributes seldom carry
// any, and copies of them cost more than the rest of a field.
template <typename Texto>
Texto SemBrancos(Texto v)
{
    // Strips control characters and blanks from both ends. On a view, mid and chop only move its
    // bounds.
    while (!v.isEmpty() && QChar(v.front()).unicode() <= 0x20)
        v = v.mid(1);
    while (!v.isEmpty() && QChar(v.back()).unicode() <= 0x20)
        v.chop(1);
    return v;
}

// The content of a field: text, or a number formatted in place (Latin-1),
// which needs no escaping and no allocation.
struct Conteudo {
    // texto is used while tamanhoNumero stays -1. A fast-path number lives in numero instead, and
    // Tamanho and Texto pick whichever is set. vazio drives both the required-value alert and
    // whether an optional element is skipped.
    QString texto;
    char numero[kTamanhoDecimalEm];
    int tamanhoNumero = -1;
    bool vazio = false;

    qsizetype Tamanho() const { return tamanhoNumero >= 0 ? tamanhoNumero : texto.size(); }
    QString Texto() const { return tamanhoNumero >= 0 ? QString::fromLatin1(numero, tamanhoNumero) : texto; }
};

// A decimal separator that a number may carry into the XML as it is.
bool SeparadorSimples(QChar c)
{
    // The in-place formatter takes a single char, so only these two separators can use the fast
    // path.
    return c == QLatin1Char('.') || c == QLatin1Char(',');
}

int CasasDoFormato(TfscFormatoCampo tipo)
{
    // Returns -1 for every non-decimal format, which sends EscreverCampoDe to the switch branch.
    switch (tipo) {
    case TfscFormatoCampo::fcDecimal2: return 2;
    case TfscFormatoCampo::fcDecimal3: return 3;
    case TfscFormatoCampo::fcDecimal4: return 4;
    case TfscFormatoCampo::fcDecimal6: return 6;
    case TfscFormatoCampo::fcDecimal10: return 10;
    default: return -1;
    }
}

} // namespace

void TGerador::EscreverGrupo(const QString &Tag, const QString &ID, bool Identar)
{
    // For TXT, the first attribute of the tag fills a field of the record. For `infNFe
    // versao="4.00" Id="x"` the name "versao" runs from the first blank to the first "=", and the
    // value "4.00" lies between the first two quotes.
    if (!LayoutArquivoTXT.isEmpty()) {
        IniciarRegistroTXT(ID);
        static const QRegularExpression atributo(QStringLiteral("= ?\""));
        if (Tag.contains(atributo)) {
            const qsizetype branco = Tag.indexOf(QLatin1Char(' '));
            const qsizetype igual = Tag.indexOf(QLatin1Char('='));
            const qsizetype aspas1 = Tag.indexOf(QLatin1Char('"'));
            const qsizetype aspas2 = Tag.indexOf(QLatin1Char('"'), aspas1 + 1);
            if (branco >= 0 && igual > branco && aspas2 > aspas1)
                PreencherCampoTXT(Tag.mid(branco + 1, igual - branco - 1), Tag.mid(aspas1 + 1, aspas2 - aspas1 - 1));
        }
    }
    if (!NaLista(Tag, TagsForaDoNivel, m_foraDoNivel))
        AtualizarTagNivel(Tag);

    const bool fechamento = Tag.startsWith(QLatin1Char('/'));
    // A closing tag lowers the level before it is written, so "</x>" lines up with its "<x>". An
    // opening tag raises it only after it is written.
    if (Identar && fechamento)
        --Opcoes.NivelIdentacao;
    // A tag that matches a TagsRecuoIdentacao prefix lowers the level once more before it is
    // written.
    if (!TagsRecuoIdentacao.isEmpty() && NaLista(Tag, TagsRecuoIdentacao, m_recuoIdentacao))
        --Opcoes.NivelIdentacao;
    AbrirLinha();
    ArquivoFormatoXML += QLatin1Char('<');
    ArquivoFormatoXML += Tag;
    ArquivoFormatoXML += QLatin1Char('>');
    FecharLinha();
    if (Identar && !fechamento)
        ++Opcoes.NivelIdentacao;
}

bool TGerador::NaLista(const QString &Tag, const QString &Lista, ListaDeTags &Partida)
{
    // The split is cached per list. isSharedWith is a cheap check for the same string data, and
    // the content comparison catches an equal list set anew. Any other value splits again and
    // replaces the cache.
    if (!Partida.texto.isSharedWith(Lista) && Partida.texto != Lista) {
        Partida.texto = Lista;
        Partida.entradas = Lista.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    }
    // Entries match as prefixes: "det" matches "det nItem=\"1\"" and also "detPag". SkipEmptyParts
    // guarantees that entry.front() exists, and comparing first characters skips most entries
    // cheaply.
    for (const QString &entrada : std::as_const(Partida.entradas)) {
        if (!Tag.isEmpty() && Tag.front() == entrada.front() && Tag.startsWith(entrada))
            return true;
    }
    return false;
}

namespace {

// Position in the path of the first (or last) "<" + nome + fim ("<ide>",
// "<det "), -1 when absent; the path holds a few groups, walked in place.
qsizetype PosNoCaminho(const QString &caminho, QStringView nome, QChar fim, bool ultima)
{
    const QChar *d = caminho.constData();
    const qsizetype n = caminho.size();
    const qsizetype tamanho = nome.size();
    qsizetype achado = -1;
    // The bound keeps d[i + tamanho + 1] inside the string. For the path "<ide><emit>" (n 11) and
    // nome "emit" with fim '>', the match is at i 5, and the checked index 10 is below 11.
    for (qsizetype i = 0; i + tamanho + 1 < n; ++i) {
        if (d[i] != QLatin1Char('<') || d[i + tamanho + 1] != fim || QStringView(d + i + 1, tamanho) != nome)
            continue;
        if (!ultima)
            return i;
        achado = i;
    }
    return achado;
}

} // namespace

void TGerador::AtualizarTagNivel(const QString &Tag)
{
    // An opening tag enters the path with its attributes, as written.
    if (!Tag.startsWith(QLatin1Char('/'))) {
        // A self-closing element is complete: it never stays open.
        if (!Tag.endsWith(QLatin1Char('/'))) {
            m_tagNivel += QLatin1Char('<');
            m_tagNivel += Tag;
            m_tagNivel += QLatin1Char('>');
        }
        return;
    }
    const QStringView nome = QStringView(Tag).mid(1);
    // Any closing name starting with "det" cuts the path at its first "<det", dropping that group
    // and everything opened after it.
    if (nome.startsWith(QLatin1String("det"))) {
        const qsizetype det = m_tagNivel.indexOf(QLatin1String("<det"));
        if (det >= 0)
            m_tagNivel.truncate(det);
        return;
    }
    // A plain "<name>" is removed together with its brackets, nome.size() + 2 characters. A name
    // that is not found leaves the path unchanged.
    qsizetype pos = PosNoCaminho(m_tagNivel, nome, QLatin1Char('>'), false);
    if (pos >= 0) {
        m_tagNivel.remove(pos, nome.size() + 2);
        return;
    }
    // A group opened with attributes closes by its name as well.
    pos = PosNoCaminho(m_tagNivel, nome, QLatin1Char(' '), true);
    if (pos >= 0) {
        const qsizetype fim = m_tagNivel.indexOf(QLatin1Char('>'), pos);
        m_tagNivel.remove(pos, fim < 0 ? m_tagNivel.size() - pos : fim - pos + 1);
    }
}

void TGerador::EscreverCampo(TfscFormatoCampo Tipo, const QString &ID, const QString &Tag, int Minimo, int Maximo,
                             int Ocorrencias, const QVariant &Valor, const QString &Descricao, bool TratarTexto,
                             const QString &Atributo)
{
    // Both trims work on views, so Tag and Atributo are not copied before writing.
    EscreverCampoDe(Tipo, ID, SemBrancos(QStringView(Tag)), Minimo, Maximo, Ocorrencias, Valor, Descricao, TratarTexto,
                    SemBrancos(QStringView(Atributo)));
}

void TGerador::EscreverCampo(TfscFormatoCampo Tipo, const char *ID, const char *Tag, int Minimo, int Maximo,
                             int Ocorrencias, const QVariant &Valor, const char *Descricao, bool TratarTexto)
{
    // Tag is read as Latin-1 with no attribute. ID and Descricao stay C strings unless an alert is
    // raised.
    EscreverCampoDe(Tipo, ID, SemBrancos(QLatin1StringView(Tag)), Minimo, Maximo, Ocorrencias, Valor, Descricao,
                    TratarTexto, QLatin1StringView());
}

template <typename Texto, typename Rotulo>
void TGerador::EscreverCampoDe(TfscFormatoCampo Tipo, Rotulo ID, Texto tag, int Minimo, int Maximo, int Ocorrencias,
                               const QVariant &Valor, Rotulo Descricao, bool TratarTexto, Texto atributo)
{
    using enum TfscFormatoCampo;
    // Only exactly 1 means required; 0 and any other count are optional.
    const bool obrigatorio = Ocorrencias == 1;

    Conteudo c;
    const int casas = CasasDoFormato(Tipo);
    if (casas >= 0) {
        // The separator takes one character, so the bounds grow by one. With fcDecimal2 and Maximo
        // 15, the 16 characters of "1234567890123.45" fit.
        if (!Opcoes.SuprimirDecimais) {
            ++Minimo;
            ++Maximo;
        }
        bool converteu = true;
        Currency moeda;
        double numero = 0;
        const bool ehMoeda = EhCurrency(Valor);
        // Text that does not convert leaves numero at 0 with converteu false, so it also counts as
        // zero below.
        if (ehMoeda)
            moeda = Valor.value<Currency>();
        else if (EhNumeroNativo(Valor) || Valor.metaType().id() == QMetaType::Bool)
            numero = Valor.toDouble();
        else
            converteu = NumeroDoTexto(Valor.toString(), numero);
        const bool zero = ehMoeda ? moeda.isZero() : numero == 0.0;
        // An optional field without a value writes nothing and, while its
        // zero fits the bounds, raises nothing either: no text to build.
        if (zero && Ocorrencias == 0 && LayoutArquivoTXT.isEmpty()
            && std::max(Opcoes.SuprimirDecimais ? 1 : casas + 2, Minimo) <= Maximo)
            return;
        // The places the value carries matter only to these two options.
        const int casasDoValor = !Opcoes.SuprimirDecimais && !Opcoes.AlertarCasasDecimais ? 0
                                 : ehMoeda ? CasasDecimaisDoValor(moeda)
                                           : CasasDecimaisDoValor(numero);
        // With SuprimirDecimais, a whole value drops its separator: 12.00 is written as "12".
        const bool semDecimais = Opcoes.SuprimirDecimais && casasDoValor == 0;
        // The Minimo bound leaves room for the zero fill in the fixed numero buffer.
        if (ehMoeda && SeparadorSimples(Opcoes.DecimalChar) && Minimo < kTamanhoDecimalEm - 30) {
            // The common case, money: formatted and zero-filled in place.
            const int n = FormatarDecimalEm(moeda, semDecimais ? 0 : casas, char(Opcoes.DecimalChar.unicode()),
                                            c.numero);
            // memmove handles the overlapping shift to the right, then zeros fill the front:
            // "1.50" (n 4) with Minimo 6 becomes "001.50".
            const int zeros = std::max(0, Minimo - n);
            std::memmove(c.numero + zeros, c.numero, std::size_t(n));
            std::fill_n(c.numero, zeros, '0');
            c.tamanhoNumero = n + zeros;
        } else {
            // Unconverted text is written as zero with the format's places.
            if (!converteu)
                c.texto = FormatarDecimal(0.0, casas, Opcoes.DecimalChar);
            else if (semDecimais)
                c.texto = ehMoeda ? FormatarDecimal(moeda, 0) : FormatarDecimal(numero, 0);
            else
                c.texto = ehMoeda ? FormatarDecimal(moeda, casas, Opcoes.DecimalChar)
                                  : FormatarDecimal(numero, casas, Opcoes.DecimalChar);
            c.texto = PreencherZeros(c.texto, Minimo);
        }
        // Only an optional zero is empty; a required zero is written as its number.
        c.vazio = zero && Ocorrencias == 0;
        // Raised only when the option is on and the value converted: 1.234 in fcDecimal2 alerts
        // "...permitidas 2", and the rounded value is still written.
        if (Opcoes.AlertarCasasDecimais && converteu && casasDoValor > casas)
            RegistrarAlerta(Aparar(ComoTexto(ID)), tag.toString(), ComoTexto(Descricao),
                            msgCasasDecimais + QString::number(casas));
    } else {
        switch (Tipo) {
        case fcTexto:
            // fcTexto trims, fcTextoIntegral keeps blanks, and fcNumeroTexto trims then pads to
            // Minimo.
            c.texto = Aparar(TextoDoValor(Valor));
            c.vazio = c.texto.isEmpty();
            break;
        case fcTextoIntegral:
            c.texto = TextoDoValor(Valor);
            c.vazio = c.texto.isEmpty();
            break;
        case fcNumeroTexto:
            c.texto = PreencherZeros(Aparar(TextoDoValor(Valor)), Minimo);
            c.vazio = c.texto.isEmpty();
            break;
        case fcInteiro: {
            const qint64 n = InteiroDoValor(Valor);
            c.texto = PreencherZeros(QString::number(n), Minimo);
            // As with decimals, a zero integer is empty only when optional.
            c.vazio = n == 0 && Ocorrencias == 0;
            break;
        }
        case fcDigitos:
            c.texto = Aparar(TextoDoValor(Valor));
            // Emptiness is tested on the untrimmed text, so a value of only blanks is not empty,
            // yet its trimmed text fails EhNumerico and raises the alert.
            c.vazio = TextoDoValor(Valor).isEmpty();
            if (!EhNumerico(c.texto))
                RegistrarAlerta(Aparar(ComoTexto(ID)), tag.toString(), ComoTexto(Descricao), msgConteudoInvalido);
            break;
        case fcData: case fcDataHora: case fcDataCompacta: case fcDataBR: {
            const QDateTime dt = DataHoraDoValor(Valor);
            static const QString formatos[] = {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyyMMdd"),
                                               QStringLiteral("dd/MM/yyyy")};
            // fcDataHora goes through DataHoraParaISO. The other three pick index 0 for fcData, 1
            // for fcDataCompacta and 2 for fcDataBR.
            if (Tipo == fcDataHora)
                c.texto = DataHoraParaISO(dt);
            else
                c.texto = dt.date().toString(formatos[Tipo == fcData ? 0 : Tipo == fcDataCompacta ? 1 : 2]);
            c.vazio = DataVazia(dt);
            break;
        }
        case fcHora: case fcHoraCompacta: {
            const QTime t = DataHoraDoValor(Valor).time();
            c.texto = t.toString(Tipo == fcHora ? QStringLiteral("HH:mm:ss") : QStringLiteral("HHmmss"));
            // A value with no time at all (an unset date-time) is empty too.
            c.vazio = !t.isValid() || (t.hour() == 0 && t.minute() == 0 && t.second() == 0);
            break;
        }
        case fcLogico:
            // Never empty, so a boolean element is always written.
            c.texto = Valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
            break;
        // Other formats leave empty text that is not marked empty.
        default:
            break;
        }
    }

    QString mensagem;
    // A required empty value alerts only when Minimo > 0, and "too short" applies only to
    // non-empty content. A too-long size replaces either message.
    if (obrigatorio && c.vazio && Minimo > 0)
        mensagem = msgNenhumValor;
    else if (c.Tamanho() > 0 && c.Tamanho() < Minimo)
        mensagem = msgMenorQueMinimo;
    if (c.Tamanho() > Maximo)
        mensagem = msgMaiorQueMaximo;
    if (!mensagem.isEmpty()) {
        // Size alerts quote the value, e.g. "Tamanho maior que o máximo permitido [12345]".
        if (mensagem != msgNenhumValor && !c.vazio)
            mensagem += QStringLiteral(" [") + TextoDoValor(Valor) + QLatin1Char(']');
        RegistrarAlerta(Aparar(ComoTexto(ID)), tag.toString(), ComoTexto(Descricao), mensagem);
    }

    // Alerts are already recorded at this point, so validation-only mode writes neither TXT nor
    // XML.
    if (Opcoes.SomenteValidar)
        return;
    if (!LayoutArquivoTXT.isEmpty())
        PreencherCampoTXT(tag.toString(), c.vazio ? QString() : c.Texto());
    if (!obrigatorio && c.vazio)
        return;
    // The element goes straight into the output, piece by piece.
    QString &saida = ArquivoFormatoXML;
    AbrirLinha();
    saida += QLatin1Char('<');
    saida += tag;
    if (!atributo.isEmpty()) {
        saida += QLatin1Char(' ');
        saida += atributo;
    }
    // A required empty element is still written, in the short or the long form depending on
    // Opcoes.TagVaziaNoFormatoResumido.
    if (obrigatorio && c.vazio) {
        if (Opcoes.TagVaziaNoFormatoResumido) {
            saida += QLatin1String("/>");
        } else {
            saida += QLatin1String("></");
            saida += tag;
            saida += QLatin1Char('>');
        }
    } else {
        saida += QLatin1Char('>');
        // Fast-path numbers need no escaping. Text goes through TratarTextoXML, which applies the
        // options and ";" for line breaks, or at least through EscaparTextoXML.
        if (c.tamanhoNumero >= 0)
            saida += QLatin1StringView(c.numero, c.tamanhoNumero);
        else
            saida += TratarTexto ? TratarTextoXML(Opcoes.RetirarEspacos, c.texto, Opcoes.RetirarAcentos, true,
                                              QStringLiteral(";"))
                                 : EscaparTextoXML(c.texto, false);
        saida += QLatin1String("</");
        saida += tag;
        saida += QLatin1Char('>');
    }
    FecharLinha();
}

void TGerador::EscreverCampoCNPJCPF(const QString &IDCNPJ, const QString &IDCPF, const QString &Valor,
                                    bool Obrigatorio, bool Completar)
{
    // Only digits count. 1 to 11 digits make a CPF; none or 12 and more make a CNPJ.
    QString digitos = SomenteNumeros(Aparar(Valor));
    const qsizetype n = digitos.size();
    const int ocorrencias = Obrigatorio ? 1 : 0;
    if (n >= 1 && n <= 11) {
        // "123.456.789-0" gives 10 digits, which are padded to 11 and written as a CPF.
        if (Completar && n != 11)
            digitos = PreencherZeros(digitos, 11);
        EscreverCampo(TfscFormatoCampo::fcTexto, IDCPF, QStringLiteral("CPF"), 0, 11, ocorrencias, digitos);
        if (!ValidarCPF(digitos))
            RegistrarAlerta(IDCPF, QStringLiteral("CPF"), QStringLiteral("CPF"), msgConteudoInvalido);
    } else {
        // A CNPJ is padded and cut to 14 digits only when it is required or non-empty, so an
        // optional empty value writes no element and raises no alert.
        if (Completar && n != 14 && (Obrigatorio || n > 0))
            digitos = PreencherZeros(digitos, 14).left(14);
        EscreverCampo(TfscFormatoCampo::fcTexto, IDCNPJ, QStringLiteral("CNPJ"), 0, 14, ocorrencias, digitos);
        if (!digitos.isEmpty() && !ValidarCNPJ(digitos))
            RegistrarAlerta(IDCNPJ, QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), msgConteudoInvalido);
    }
    // This catches the counts that Completar left alone. Its alert id joins both ids,
    // "IDCPF-IDCNPJ".
    const qsizetype final = digitos.size();
    if (final != 0 && final != 11 && final != 14)
        RegistrarAlerta(IDCPF + QLatin1Char('-') + IDCNPJ, QStringLiteral("CNPJ-CPF"), QStringLiteral("CNPJ/CPF"),
                        msgConteudoInvalido);
}

void TGerador::EscreverCampoCNPJ(const QString &ID, const QString &CNPJ, int CodigoPais, bool Obrigatorio)
{
    static const QString descricao = QStringLiteral("CNPJ(MF)");
    // A party abroad gets a required empty element. Bounds 0 and 0 mean EscreverCampo raises no
    // alert for it.
    if (CodigoPais != 1058) {
        EscreverCampo(TfscFormatoCampo::fcTexto, ID, QStringLiteral("CNPJ"), 0, 0, 1, QString(), descricao);
        return;
    }
    // No zero fill here: a short CNPJ gets the too-short alert from EscreverCampo as well as any
    // alert from ValidarCNPJ.
    const QString digitos = SomenteNumeros(Aparar(CNPJ));
    EscreverCampo(TfscFormatoCampo::fcDigitos, ID, QStringLiteral("CNPJ"), 14, 14, Obrigatorio ? 1 : 0, digitos,
                  descricao);
    if (!ValidarCNPJ(digitos))
        RegistrarAlerta(ID, QStringLiteral("CNPJ"), descricao, msgConteudoInvalido);
}

void TGerador::RegistrarAlerta(const QString &ID, const QString &Tag, const QString &Descricao, const QString &Alerta)
{
    // Alerts that are empty or only blanks are dropped.
    if (Aparar(Alerta).isEmpty())
        return;
    QString linha = Opcoes.FormatoAlerta;
    // %TAGNIVEL% shows the open groups at the moment of the alert, so alerts raised inside a group
    // name that group.
    linha.replace(QLatin1String("%TAGNIVEL%"), m_tagNivel);
    linha.replace(QLatin1String("%TAG%"), Tag);
    linha.replace(QLatin1String("%ID%"), ID);
    linha.replace(QLatin1String("%MSG%"), Alerta);
    linha.replace(QLatin1String("%DESCRICAO%"), Aparar(Descricao));
    ListaDeAlertas << linha;
}

void TGerador::InserirXML(const QString &Texto)
{
    // The text is appended with no indentation or line end.
    EscreverTexto(Texto);
}

void TGerador::EscreverTexto(const QString &Texto)
{
    ArquivoFormatoXML += Texto;
}

void TGerador::AbrirLinha()
{
    // The level can go below zero; qMax turns that into no indentation.
    if (Opcoes.IdentarXML)
        ArquivoFormatoXML += QString(qMax(0, Opcoes.TamanhoIdentacao * Opcoes.NivelIdentacao), QLatin1Char(' '));
}

void TGerador::FecharLinha()
{
    if (Opcoes.IdentarXML)
        ArquivoFormatoXML += QLatin1String("\r\n");
}

void TGerador::IniciarRegistroTXT(const QString &ID)
{
    if (LayoutArquivoTXT.isEmpty())
        return;
    // IDNivel is stored in upper case, so record ids match layout lines without regard to case.
    // Every layout line carrying "<ID>" is copied, each ending in "\r".
    IDNivel = ID.toUpper();
    const QString marca = QLatin1Char('<') + IDNivel + QLatin1Char('>');
    for (const QString &linha : LayoutArquivoTXT)
        if (linha.toUpper().contains(marca))
            ArquivoFormatoTXT += linha + QLatin1Char('\r');
}

void TGerador::PreencherCampoTXT(const QString &Tag, const QString &Valor)
{
    if (LayoutArquivoTXT.isEmpty())
        return;
    const QString marca = QLatin1Char('<') + IDNivel + QLatin1Char('>');
    // A placeholder is "|TAG¨". It is filled in every line of the current record id that still
    // holds it, so a repeated record fills the copy that has not been filled yet. The whole TXT is
    // split and rejoined on each call.
    const QString lugar = QLatin1Char('|') + Tag.toUpper() + QChar(0x00A8);
    QStringList linhas = ArquivoFormatoTXT.split(QLatin1Char('\r'));
    for (QString &linha : linhas)
        if (linha.toUpper().contains(marca) && linha.toUpper().contains(lugar))
            linha.replace(lugar, QLatin1Char('|') + Valor, Qt::CaseInsensitive);
    ArquivoFormatoTXT = linhas.join(QLatin1Char('\r'));
}

void TGerador::FinalizarTXT(const QString &IdDocumento)
{
    if (LayoutArquivoTXT.isEmpty())
        return;
    static const QRegularExpression lugarVazio(QStringLiteral("\\|[^|\u00A8]*\u00A8"));
    QStringList resultado;
    for (QString linha : ArquivoFormatoTXT.split(QLatin1Char('\r'), Qt::SkipEmptyParts)) {
        // Lines still identical to a layout line that carries "¨" belong to records never filled,
        // and they are dropped. SkipEmptyParts drops empty lines.
        if (linha.contains(QChar(0x00A8)) && LayoutArquivoTXT.contains(linha))
            continue;
        // "^ID^" is replaced only after the first character of the line.
        if (linha.indexOf(QLatin1String("^ID^")) > 0)
            linha = linha.left(1) + linha.mid(1).replace(QLatin1String("^ID^"), IdDocumento);
        // Any placeholder left unfilled becomes a bare "|".
        linha.replace(lugarVazio, QStringLiteral("|"));
        // Everything up to the first ">", the record marker, is cut off and the rest trimmed.
        linha = Aparar(linha.mid(linha.indexOf(QLatin1Char('>')) + 1));
        const qsizetype barra = linha.indexOf(QLatin1Char('|'));
        const QString registro = barra < 0 ? linha : linha.left(barra);
        // A record name longer than 2 characters that does not end in a digit has its last letter
        // lowered: "ABC" becomes "ABc", and "E10" is kept. "NOTA FISCAL" is exempt.
        if (registro.size() > 2 && registro != QLatin1String("NOTA FISCAL") && !registro.back().isDigit())
            linha[registro.size() - 1] = registro.back().toLower();
        resultado << linha;
    }
    // The final TXT joins its lines with CRLF.
    ArquivoFormatoTXT = resultado.join(QStringLiteral("\r\n"));
}
