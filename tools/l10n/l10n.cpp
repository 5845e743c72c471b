// Translates the desktop entry and the metainfo with the program's catalogues, and lists their texts for lupdate.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The translation contexts of the two files' texts.
constexpr const char* kDesktopContext = "DesktopEntry";
// A catalogue lookup matches the context together with the source text, so both context names must
// be the same when ListStrings writes the listing and when Lookup asks for a translation. Renaming
// one leaves existing catalogue entries unfound.
constexpr const char* kMetainfoContext = "Metainfo";

// The desktop entry's keys that a desktop shows to the user.
const QStringList kDesktopKeys = {QStringLiteral("Name"), QStringLiteral("GenericName"), QStringLiteral("Comment"),
                                  QStringLiteral("Keywords")};
// The metainfo's elements that software centres show, each holding one text.
const QRegularExpression kMetainfoText(QStringLiteral(R"(<(summary|p|li|caption)>(.*?)</\1>)"),
                                       QRegularExpression::DotMatchesEverythingOption);
// Release notes are the maintainers' record and stay English.
const QRegularExpression kReleases(QStringLiteral(R"(<releases>.*</releases>)"),
                                   QRegularExpression::DotMatchesEverythingOption);

// LoadCatalogues fills both members. The code ends up as the [..] suffix of a desktop key, the
// xml:lang value and the <lang> text. The unique_ptr makes the struct move-only.
struct Catalogue {
  QString code;  // "de"
  std::unique_ptr<QTranslator> translator;
};

bool Read(const QString& path, QString& text) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "glowtrace_l10n: cannot read %s\n", qPrintable(path));
    return false;
  }
  text = QString::fromUtf8(file.readAll());
  return true;
}

// The text is encoded before the file is opened so that the number of bytes written can be checked
// against it; a short write counts as a failure. An existing file is replaced.
bool Write(const QString& path, const QString& text) {
  QFile file(path);
  const QByteArray bytes = text.toUtf8();
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "glowtrace_l10n: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// The ampersand has to come last: "&amp;lt;" then ends as the literal "&lt;". Replaced first, it
// would leave "&lt;" for the next step to turn into "<".
QString XmlUnescape(QString text) {
  return text.replace(QLatin1String("&lt;"), QLatin1String("<"))
      .replace(QLatin1String("&gt;"), QLatin1String(">"))
      .replace(QLatin1String("&quot;"), QLatin1String("\""))
      .replace(QLatin1String("&apos;"), QLatin1String("'"))
      .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// The source text of a metainfo element: its characters with the file's line breaks and
// indentation folded into single spaces.
QString MetainfoSource(const QString& inner) { return XmlUnescape(inner).simplified(); }

// The part of the metainfo whose texts are translated: all but the release notes.
QString TranslatedPart(const QString& metainfo) {
  QString part = metainfo;
  // The pattern is greedy, so the cut runs from the first <releases> to the last </releases>.
  // remove() edits in place, hence the copy.
  return part.remove(kReleases);
}

// Each `Key=Value` line of the desktop entry's keys, as (key, value).
std::vector<std::pair<QString, QString>> DesktopTexts(const QString& desktop) {
  std::vector<std::pair<QString, QString>> texts;
  for (const QString& line : desktop.split(QLatin1Char('\n'))) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // A position of -1 means no equals sign and 0 an empty key; both are skipped. The key must
    // match exactly, so "Name[de]=..." is not taken for a source text. TranslateDesktop applies
    // the same test, which keeps the listed and the translated lines the same.
    if (equals > 0 && kDesktopKeys.contains(line.left(equals)))
      texts.emplace_back(line.left(equals), line.mid(equals + 1));
  }
  return texts;
}

QString CString(const QString& text) {
  QString quoted = text;
  // Backslashes are doubled before quotes are escaped, or the backslash put before a quote would
  // itself be doubled. A text a"b becomes "a\"b" with its outer quotes.
  quoted.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String("\""), QLatin1String("\\\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

int ListStrings(const QString& desktopPath, const QString& metainfoPath, const QString& outPath) {
  QString desktop;
  QString metainfo;
  if (!Read(desktopPath, desktop) || !Read(metainfoPath, metainfo)) return 1;
  QString out =
      QStringLiteral("// The desktop entry's and the metainfo's texts, listed for lupdate by glowtrace_l10n.\n");
  for (const auto& [key, value] : DesktopTexts(desktop)) {
    // Passing both values to one arg() call fills the places in a single pass, so a "%1" or "%2"
    // inside a text stays as it is. Chained calls would replace it.
    out += QStringLiteral("GLOWTRACE_TRANSLATE_NOOP(\"%1\", %2)\n").arg(QLatin1String(kDesktopContext), CString(value));
  }
  const QString part = TranslatedPart(metainfo);
  for (auto it = kMetainfoText.globalMatch(part); it.hasNext();) {
    out += QStringLiteral("GLOWTRACE_TRANSLATE_NOOP(\"%1\", %2)\n")
               .arg(QLatin1String(kMetainfoContext), CString(MetainfoSource(it.next().captured(2))));
  }
  return Write(outPath, out) ? 0 : 1;
}

// Stops at the first catalogue that fails, leaving those already loaded in the vector. The order
// of the paths becomes the order of the translations in the output, and an empty list succeeds.
bool LoadCatalogues(const QStringList& qmPaths, std::vector<Catalogue>& catalogues) {
  for (const QString& path : qmPaths) {
    Catalogue c;
    // Everything after the first underscore of the file name, without its last suffix:
    // "glowtrace_pt_BR.qm" gives "pt_BR". A name with no underscore gives an empty code and is
    // refused below.
    c.code = QFileInfo(path).completeBaseName().section(QLatin1Char('_'), 1);
    c.translator = std::make_unique<QTranslator>();
    if (c.code.isEmpty() || !c.translator->load(path)) {
      std::fprintf(stderr, "glowtrace_l10n: cannot load the catalogue %s\n", qPrintable(path));
      return false;
    }
    catalogues.push_back(std::move(c));
  }
  return true;
}

// The translation of `source`, empty when the catalogue has none or keeps the English.
QString Lookup(const Catalogue& c, const char* context, const QString& source) {
  // The source must be spelt exactly as ListStrings listed it, which is why metainfo texts pass
  // through MetainfoSource on both paths.
  const QByteArray utf8 = source.toUtf8();
  const QString text = c.translator->translate(context, utf8.constData());
  return text == source ? QString() : text;
}

// Copies every line and puts the translations right after their English line, as in
// "Name[de]=...". Splitting keeps empty parts, so blank lines and a final line break survive the
// join.
QString TranslateDesktop(const QString& desktop, const std::vector<Catalogue>& catalogues) {
  QStringList lines;
  for (const QString& line : desktop.split(QLatin1Char('\n'))) {
    lines << line;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals <= 0 || !kDesktopKeys.contains(line.left(equals))) continue;
    for (const Catalogue& c : catalogues) {
      const QString text = Lookup(c, kDesktopContext, line.mid(equals + 1));
      if (!text.isEmpty()) lines << QStringLiteral("%1[%2]=%3").arg(line.left(equals), c.code, text);
    }
  }
  return lines.join(QLatin1Char('\n'));
}

QString XmlEscape(const QString& text) {
  // Quotes need no escaping in element text, so they are turned back. A literal "&quot;" in a
  // translation is safe from this, since its ampersand has already become "&amp;".
  return text.toHtmlEscaped().replace(QLatin1String("&quot;"), QLatin1String("\""));
}

// `metainfo` with a <lang> line for each catalogue added to its <languages>, after the English.
QString ListLanguages(QString metainfo, const std::vector<Catalogue>& catalogues) {
  const qsizetype end = metainfo.indexOf(QLatin1String("</languages>"));
  if (end < 0) return metainfo;
  const qsizetype lastLang = metainfo.lastIndexOf(QLatin1String("<lang"), end);
  if (lastLang < 0) return metainfo;
  // On the first line the search gives -1, and adding 1 makes that position 0. The same idiom
  // finds the start of an element's line in TranslateMetainfo.
  const qsizetype lineStart = metainfo.lastIndexOf(QLatin1Char('\n'), lastLang) + 1;
  const QString indent = metainfo.mid(lineStart, lastLang - lineStart);
  const qsizetype at = metainfo.indexOf(QLatin1Char('\n'), lastLang) + 1;
  QString lines;
  for (const Catalogue& c : catalogues) lines += QStringLiteral("%1<lang>%2</lang>\n").arg(indent, c.code);
  return metainfo.insert(at, lines);
}

// Rebuilds the text piece by piece: `done` marks how far the input has been copied, and each match
// copies up to its own end before its translations are added. Existing text is never rewritten.
QString TranslateMetainfo(const QString& metainfo, const std::vector<Catalogue>& catalogues) {
  const QRegularExpressionMatch releases = kReleases.match(metainfo);
  // The search covers only a prefix of the input, so match positions hold for the whole of
  // `metainfo`. From the release notes on, the text is copied by the final append.
  const qsizetype end = releases.hasMatch() ? releases.capturedStart() : metainfo.size();
  QString out;
  qsizetype done = 0;
  for (auto it = kMetainfoText.globalMatch(metainfo.left(end)); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += metainfo.mid(done, m.capturedEnd() - done);
    done = m.capturedEnd();
    // Each translation goes on a line of its own, indented as the English element is.
    const qsizetype lineStart = metainfo.lastIndexOf(QLatin1Char('\n'), m.capturedStart()) + 1;
    const QString indent = metainfo.mid(lineStart, m.capturedStart() - lineStart);
    const QString tag = m.captured(1);
    for (const Catalogue& c : catalogues) {
      const QString text = Lookup(c, kMetainfoContext, MetainfoSource(m.captured(2)));
      if (text.isEmpty()) continue;
      // The line break comes first because the one that ended the English line is still to be
      // copied and will end the last translation's line. The catalogue holds unescaped text, so it
      // is escaped again here.
      out += QStringLiteral("\n%1<%2 xml:lang=\"%3\">%4</%2>").arg(indent, tag, c.code, XmlEscape(text));
    }
  }
  out += metainfo.mid(done);
  return ListLanguages(out, catalogues);
}

// Exit code 2 marks a wrong command line; failures with files or catalogues give 1.
int Usage() {
  std::fprintf(stderr,
               "usage: glowtrace_l10n strings DESKTOP METAINFO OUT\n"
               "       glowtrace_l10n desktop|metainfo IN OUT QM...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments().mid(1);
  if (args.size() == 4 && args[0] == QLatin1String("strings")) return ListStrings(args[1], args[2], args[3]);
  // Three arguments are enough: with no catalogues the text passes through untranslated.
  if (args.size() < 3 || (args[0] != QLatin1String("desktop") && args[0] != QLatin1String("metainfo"))) return Usage();
  std::vector<Catalogue> catalogues;
  QString in;
  // The output is opened only once the catalogues and the input have been read, so a failure here
  // leaves an earlier output file as it was.
  if (!LoadCatalogues(args.mid(3), catalogues) || !Read(args[1], in)) return 1;
  const QString out =
      args[0] == QLatin1String("desktop") ? TranslateDesktop(in, catalogues) : TranslateMetainfo(in, catalogues);
  return Write(args[2], out) ? 0 : 1;
}
