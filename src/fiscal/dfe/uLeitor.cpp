/*
 * Implements TLeitor's reading of fiscal XML by text search and the helpers that turn an element's
 * text into a typed QVariant. ExtrairGrupo narrows the text level by level into m_niveis and
 * Grupo. LerCampo then finds a tag in Grupo and hands its trimmed content to Converter. Converter
 * reads dates and times at fixed 1-based positions through Parte, Data and Hora, each of which
 * raises Exception on bad input. The static helpers ContarElementos, PrimeiroElemento, NomeDaRaiz
 * and SemComentarios work on any text and touch no reader state.
 */
#include "fiscal/dfe/uLeitor.h"

#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/dfe/fscTexto.h"
#include "platform/base/Exception.h"

#include <QFile>

namespace {

// Position of "</" + tag + ">", else of "</" + tag + ":"; -1 when neither.
qsizetype PosFechamento(QStringView texto, const QString &tag)
{
    const qsizetype p = texto.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'));
    return p >= 0 ? p : texto.indexOf(QStringLiteral("</") + tag + QLatin1Char(':'));
}

// The characters at 1-based positions [inicio, inicio + tamanho) as an
// integer; raises when they are not all digits.
int Parte(const QString &conteudo, int inicio, int tamanho)
{
    // mid takes a 0-based start, hence inicio - 1; toInt's ok also catches a run of digits too
    // long for int.
    const QString parte = Aparar(conteudo.mid(inicio - 1, tamanho));
    bool ok = EhNumerico(parte);
    const int valor = ok ? parte.toInt(&ok) : 0;
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(parte));
    return valor;
}

QDate Data(int ano, int mes, int dia)
{
    const QDate d(ano, mes, dia);
    // A day past the end of its month, or a month 13, makes the date invalid and raises here
    // instead of returning an invalid QDate.
    if (!d.isValid())
        throw Exception(QStringLiteral("Data inválida: %1/%2/%3").arg(dia).arg(mes).arg(ano));
    return d;
}

QTime Hora(int hora, int minuto, int segundo)
{
    const QTime t(hora, minuto, segundo);
    if (!t.isValid())
        throw Exception(QStringLiteral("Hora inválida: %1:%2:%3").arg(hora).arg(minuto).arg(segundo));
    return t;
}

// The form dd/mm/yyyy hh:nn:ss, the time right after the date or one
// separator after it.
QDateTime DataHoraBR(const QString &c)
{
    // In "dd/mm/yyyy hh:nn:ss" the 0-based index 10 is the blank, so the hours are read at 12, the
    // minutes at 15 and the seconds at 18; with no separator the hours start at 11.
    const int h = c.size() > 10 && (c.at(10) == QLatin1Char(' ') || c.at(10) == QLatin1Char('T')) ? 12 : 11;
    return DataHoraFiscal(Data(Parte(c, 7, 4), Parte(c, 4, 2), Parte(c, 1, 2)),
                          Hora(Parte(c, h, 2), Parte(c, h + 3, 2), Parte(c, h + 6, 2)));
}

QDateTime DataHoraISO(const QString &c)
{
    // The fixed layout "yyyy-mm-ddThh:nn:ss"; characters after position 19, such as a UTC offset,
    // are never read.
    return DataHoraFiscal(Data(Parte(c, 1, 4), Parte(c, 6, 2), Parte(c, 9, 2)),
                          Hora(Parte(c, 12, 2), Parte(c, 15, 2), Parte(c, 18, 2)));
}

QVariant Converter(TfscFormatoCampo tipo, const QString &c)
{
    using enum TfscFormatoCampo;
    // Empty content gives the typed zero, so a missing element never raises; every date and time
    // kind falls through to DataHoraVazia.
    if (c.isEmpty()) {
        switch (tipo) {
        case fcTexto: case fcDigitos: return QString();
        case fcInteiro: return qlonglong(0);
        case fcDecimal2: case fcDecimal3: case fcDecimal4: case fcDecimal6: case fcDecimal10: return 0.0;
        default: return DataHoraVazia();
        }
    }
    switch (tipo) {
    case fcTexto: return DecodificarEntidadesXML(c);
    case fcDigitos: return c;
    case fcInteiro: {
        const QString digitos = SomenteNumeros(c);
        bool ok = true;
        // Empty digits read as 0; toLongLong's ok flags a run of digits beyond qlonglong's range.
        const qlonglong n = digitos.isEmpty() ? 0 : digitos.toLongLong(&ok);
        if (!ok)
            throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(digitos));
        return n;
    }
    case fcDecimal2: case fcDecimal3: case fcDecimal4: case fcDecimal6: case fcDecimal10: {
        bool ok = false;
        // A comma is taken as the decimal point, so "1,50" reads as 1.5; text that cannot be
        // converted gives 0.0 rather than raising, unlike the integers.
        const double d = QString(c).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? d : 0.0;
    }
    case fcData: return DataHoraFiscal(Data(Parte(c, 1, 4), Parte(c, 6, 2), Parte(c, 9, 2)));
    // A slash anywhere selects the dd/mm/yyyy layout; otherwise the ISO layout is used.
    case fcDataHora: return c.contains(QLatin1Char('/')) ? DataHoraBR(c) : DataHoraISO(c);
    // Times alone carry DataZero as their date.
    case fcHora: return DataHoraFiscal(DataZero(), Hora(Parte(c, 1, 2), Parte(c, 4, 2), Parte(c, 7, 2)));
    case fcDataCompacta: return DataHoraFiscal(Data(Parte(c, 1, 4), Parte(c, 5, 2), Parte(c, 7, 2)));
    case fcHoraCompacta: return DataHoraFiscal(DataZero(), Hora(Parte(c, 1, 2), Parte(c, 3, 2), Parte(c, 5, 2)));
    case fcDataBR: return DataHoraFiscal(Data(Parte(c, 7, 4), Parte(c, 4, 2), Parte(c, 1, 2)));
    case fcDataHoraCompacta:
        return DataHoraFiscal(Data(Parte(c, 1, 4), Parte(c, 5, 2), Parte(c, 7, 2)),
                              Hora(Parte(c, 9, 2), Parte(c, 11, 2), Parte(c, 13, 2)));
    // Formats past fcDataHoraCompacta never get here, because LerCampo raises first.
    default: return QVariant();
    }
}

} // namespace

bool TLeitor::CarregarArquivo(const QString &NomeArquivo)
{
    QFile f(NomeArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(NomeArquivo, f.errorString()));
    QString texto = QString::fromUtf8(f.readAll());
    // A leading byte order mark would otherwise become part of the first tag's text.
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    // CR LF is folded first so it does not become two line ends, then any lone CR, then a final
    // line end is added, and at the end every LF becomes CR LF; "a\rb" ends as "a\r\nb\r\n".
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!texto.isEmpty() && !texto.endsWith(QLatin1Char('\n')))
        texto += QLatin1Char('\n');
    texto.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    Arquivo = texto;
    // Always true; a failure raises instead.
    return true;
}

QString TLeitor::ExtrairGrupo(int Nivel, const QString &TagInicio, const QString &TagFim, int Item)
{
    // Level 0 is refreshed from Arquivo at every call, so level 1 always searches the current
    // text.
    m_niveis[0] = Arquivo;
    // Cleared first so that every early return leaves Grupo empty.
    Grupo.clear();
    // m_niveis holds levels 0 to 10, so Nivel can be 1 to 10.
    if (Nivel < 1 || Nivel > 10)
        return QString();
    // A blank TagFim falls back to TagInicio.
    const QString fim = Aparar(TagFim).isEmpty() ? TagInicio : Aparar(TagFim);
    // Views of the level's text: the Item-th group of a long answer is found
    // without copying what comes before it.
    const QString origem = m_niveis[std::size_t(Nivel - 1)];
    QStringView t(origem);

    const QString fechamento = QStringLiteral("</") + fim + QLatin1Char('>');
    int item = 1;
    // The cursor is reused only for the same buffer and size, the same tags and a stop at an item
    // above 1 and not past Item; after item 3, asking for item 4 resumes at the stored position
    // and skips just one end tag.
    if (m_cursor.item > 1 && m_cursor.item <= Item && m_cursor.texto.constData() == origem.constData()
        && m_cursor.texto.size() == origem.size() && m_cursor.tag == TagInicio && m_cursor.fim == fim) {
        item = m_cursor.item;
        t = t.mid(m_cursor.posicao);
    }
    // Each pass skips past one end tag; fim.size() + 3 is the length of "</" + fim + ">", 6 for
    // "det".
    for (; item < Item; ++item) {
        const qsizetype p = t.indexOf(fechamento);
        if (p < 0)
            return QString();
        t = t.mid(p + fim.size() + 3);
    }
    // Recorded before the group is checked, as the offset into origem where the Item-th group's
    // search begins.
    m_cursor = {origem, TagInicio, fim, Item, origem.size() - t.size()};

    qsizetype p = PosFechamento(t, fim);
    if (p < 0)
        return QString();
    t = t.left(p + fim.size() + 3);

    // The start tag may be "<tag>", "<tag " with attributes, or "<tag:", matched with letter case.
    qsizetype f = t.indexOf(QLatin1Char('<') + TagInicio + QLatin1Char('>'));
    if (f < 0)
        f = t.indexOf(QLatin1Char('<') + TagInicio + QLatin1Char(' '));
    if (f < 0)
        f = t.indexOf(QLatin1Char('<') + TagInicio + QLatin1Char(':'));
    if (f < 0)
        return QString();

    t = t.mid(f);
    // Searched again because t now begins at the start tag; the end tag lies after it, so p is not
    // negative.
    p = PosFechamento(t, fim);
    const QString resultado = ApararDireita(t.left(p + fim.size() + 3).toString());
    // Levels deeper than Nivel keep their old text.
    m_niveis[std::size_t(Nivel)] = resultado;
    Grupo = resultado;
    return resultado;
}

QVariant TLeitor::LerCampo(TfscFormatoCampo Tipo, const QString &Tag, const QString &TagParada)
{
    // The name is trimmed and upper-cased before the search.
    const QString tag = Aparar(Tag).toUpper();
    const QString abertura = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype a = PosicaoDaMarcacao(Grupo, abertura);
    qsizetype s = a;
    const QString parada = Aparar(TagParada);
    // When the stop tag is present, s becomes its position and the element counts only if it opens
    // at or before it; a missing stop tag leaves s equal to a, which always passes.
    if (!parada.isEmpty()) {
        const qsizetype p = PosicaoDaMarcacao(Grupo, QLatin1Char('<') + parada + QLatin1Char('>'));
        if (p >= 0)
            s = p;
    }
    QString conteudo;
    if (a >= 0 && s >= a) {
        const qsizetype inicio = a + abertura.size();
        // The first end tag after the opening ends the content; when there is none, the content
        // stays empty.
        const qsizetype fim = PosicaoDaMarcacao(Grupo, QStringLiteral("</") + tag + QLatin1Char('>'), inicio);
        if (fim >= 0)
            conteudo = Aparar(Grupo.mid(inicio, fim - inicio));
    }
    // Raised after the search, so the message can show the content that was found.
    if (int(Tipo) > int(TfscFormatoCampo::fcDataHoraCompacta))
        throw Exception(QStringLiteral("Tag <") + tag + QStringLiteral("> com conteúdo inválido. ") + conteudo);
    return Converter(Tipo, conteudo);
}

QString TLeitor::LerCampoCNPJCPF(const QString &TagParada)
{
    const QString cnpj = LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("CNPJ"), TagParada).toString();
    // A CNPJ that is blank after trimming falls back to the CPF.
    if (!Aparar(cnpj).isEmpty())
        return cnpj;
    return LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("CPF"), TagParada).toString();
}

qsizetype TLeitor::PosAtributo(const QString &Atributo, const QString &Texto, qsizetype Inicio)
{
    if (Atributo.endsWith(QLatin1Char('=')))
        return Texto.indexOf(Atributo, Inicio);
    const qsizetype p = Texto.indexOf(Atributo + QLatin1Char('='), Inicio);
    return p >= 0 ? p : Texto.indexOf(Atributo + QLatin1Char(' '), Inicio);
}

QString TLeitor::LerAtributo(const QString &Atributo, const QString &Tag)
{
    const QString atributo = Aparar(Atributo);
    if (atributo.isEmpty())
        return QString();
    const QString tag = Aparar(Tag);
    // When a tag is given and the first match lies before it (or there is none), the search
    // restarts at the tag, so an attribute that appears only before the tag reads as empty.
    const qsizetype a = tag.isEmpty() ? -1 : Grupo.indexOf(tag);
    qsizetype p = PosAtributo(atributo, Grupo, 0);
    if (a >= 0 && p < a)
        p = PosAtributo(atributo, Grupo, a);
    if (p < 0)
        return QString();

    const QString resto = Aparar(Grupo.mid(p + atributo.size()));
    const qsizetype duplas = resto.indexOf(QLatin1Char('"'));
    const qsizetype simples = resto.indexOf(QLatin1Char('\''));
    // Whichever quote comes first is used, so in ='a"b' the single quote wins and the value is
    // a"b.
    const QChar aspas = simples >= 0 && (duplas < 0 || simples < duplas) ? QLatin1Char('\'') : QLatin1Char('"');
    const qsizetype primeira = resto.indexOf(aspas);
    if (primeira < 0)
        return QString();
    // Blanks right after the opening quote are trimmed away.
    const QString depois = Aparar(resto.mid(primeira + 1));
    const qsizetype segunda = depois.indexOf(aspas);
    const QString valor = segunda < 0 ? QString() : depois.left(segunda);
    return valor.isEmpty() ? QString() : DecodificarEntidadesXML(valor);
}

QString TLeitor::Nivel(int Nivel) const
{
    // Levels outside 0 to 10 give empty text.
    return Nivel >= 0 && Nivel <= 10 ? m_niveis[std::size_t(Nivel)] : QString();
}

namespace {

// Position of the next start tag of the element from `inicio`, -1 when none.
qsizetype PosInicioElemento(const QString &Texto, const QString &Tag, qsizetype inicio)
{
    const QString abertura = QLatin1Char('<') + Tag;
    // Each match is checked for a following ">", "/" or blank, so names that only begin with Tag
    // are passed over.
    for (qsizetype p = Texto.indexOf(abertura, inicio); p >= 0; p = Texto.indexOf(abertura, p + 1)) {
        const qsizetype depois = p + abertura.size();
        // A "<" + Tag at the very end of the text has nothing after it and ends the search.
        if (depois >= Texto.size())
            return -1;
        const QChar c = Texto.at(depois);
        if (c == QLatin1Char('>') || c == QLatin1Char('/') || c.isSpace())
            return p;
    }
    return -1;
}

} // namespace

int TLeitor::ContarElementos(const QString &Texto, const QString &Tag)
{
    int n = 0;
    // Each search resumes one past the last match, so each start tag is counted once.
    for (qsizetype p = PosInicioElemento(Texto, Tag, 0); p >= 0; p = PosInicioElemento(Texto, Tag, p + 1))
        ++n;
    return n;
}

QString TLeitor::PrimeiroElemento(const QString &Texto, const QString &Tag)
{
    const qsizetype inicio = PosInicioElemento(Texto, Tag, 0);
    if (inicio < 0)
        return QString();
    const QString fechamento = QStringLiteral("</") + Tag + QLatin1Char('>');
    // The first end tag after the start tag ends the element.
    const qsizetype fim = Texto.indexOf(fechamento, inicio);
    return fim < 0 ? QString() : Texto.mid(inicio, fim + fechamento.size() - inicio);
}

QString TLeitor::NomeDaRaiz(const QString &Texto)
{
    for (qsizetype p = Texto.indexOf(QLatin1Char('<')); p >= 0 && p + 1 < Texto.size();
         p = Texto.indexOf(QLatin1Char('<'), p + 1)) {
        const QChar c = Texto.at(p + 1);
        // Declarations, processing instructions and anything starting with "<!" are passed over.
        if (c == QLatin1Char('?') || c == QLatin1Char('!'))
            continue;
        qsizetype fim = p + 1;
        // The name runs up to a blank, ">" or "/", any prefix included.
        while (fim < Texto.size() && !Texto.at(fim).isSpace() && Texto.at(fim) != QLatin1Char('>')
               && Texto.at(fim) != QLatin1Char('/'))
            ++fim;
        return Texto.mid(p + 1, fim - p - 1);
    }
    return QString();
}

QString TLeitor::SemComentarios(const QString &Texto)
{
    const QString abertura = QStringLiteral("<!--");
    qsizetype p = Texto.indexOf(abertura);
    // With no comment, the text is returned as it is and nothing is built.
    if (p < 0)
        return Texto;
    QString resultado;
    qsizetype copiado = 0;
    for (; p >= 0; p = Texto.indexOf(abertura, copiado)) {
        resultado += QStringView(Texto).mid(copiado, p - copiado);
        const qsizetype fim = Texto.indexOf(QLatin1String("-->"), p + abertura.size());
        // An unclosed comment drops the rest of the text.
        copiado = fim < 0 ? Texto.size() : fim + 3;
    }
    resultado += QStringView(Texto).mid(copiado);
    return resultado;
}
