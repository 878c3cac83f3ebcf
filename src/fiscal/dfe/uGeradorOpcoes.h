#pragma once

#include <QChar>
#include <QString>

// Options of the XML writer (TGerador).
class TGeradorOpcoes {
public:
    // Check and collect alerts, write nothing.
    bool SomenteValidar = false;
    // Fields written with text cleaning: runs of blanks collapse to one.
    bool RetirarEspacos = true;
    // Fields written with text cleaning: accents out.
    bool RetirarAcentos = true;
    // One element per line, indented by TamanhoIdentacao blanks per level.
    bool IdentarXML = false;
    int TamanhoIdentacao = 3;
    // Whole decimal values are written without decimals.
    bool SuprimirDecimais = false;
    // A required empty element is written as "<tag/>" instead of "<tag></tag>".
    bool TagVaziaNoFormatoResumido = true;
    // Layout of one alert line.
    QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    // Decimal character of decimal fields.
    QChar DecimalChar = QLatin1Char('.');
    // Carried for the callers that copy their settings here; the writer
    // itself always replaces line breaks of clean text by ";".
    QString QuebraLinha;
    // Off by default. When on, a decimal value that carries more places than
    // its format alerts "Numero máximo de casas decimais permitidas " and the
    // places (the value is still written, rounded).
    bool AlertarCasasDecimais = false;
    // Current indentation level; only EscreverGrupo changes it.
    int NivelIdentacao = 0;
};
