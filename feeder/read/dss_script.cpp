/*
 * Runs an OpenDSS script line by line and collects the network it describes. RunFile reads lines,
 * RunLine splits them and passes them to a command or a property edit, and Redirect and Compile
 * lead back into RunFile. Edits to objects go through Apply, which changes the state kept in the
 * class's table; m_lastClass and that class's active index decide which object a continuation line
 * means. When the top file ends, Result copies the enabled objects into a NetworkInput. Errors are
 * thrown as FeederError and not caught here, so a failed script yields no network.
 */
#include "dss_script.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <variant>
#include <vector>

#include "dss_classes.h"
#include "dss_elements.h"
#include "dss_lexer.h"
#include "dss_numbers.h"
#include "field_path.h"

namespace vantrel::feeder {

namespace {

// OpenDSS's commands in the engine's own order, which decides what a
// prefix means ("c" is Compile, "cl" Close, "cle" Clear).
enum class Command {
    New, Edit, More, Select, Save, Show, Solve, Enable, Disable, Plot, Reset, Compile, Set, Dump, Open,
    Close, Comment, Redirect, Help, Quit, Query, Next, Panel, Sample, Clear, About, CalcVoltageBases,
    SetKvBase, BuildY, Get, Init, Export, FileEdit, Voltages, Currents, Powers, SeqVoltages, SeqCurrents,
    SeqPowers, Losses, PhaseLosses, CktLosses, AllocateLoads, FormEdit, Totals, Capacity, Classes,
    UserClasses, Zsc, Zsc10, ZscRefresh, Ysc, PuVoltages, VarValues, VarNames, BusCoords, MakeBusList,
    MakePosSeq, Reduce, Interpolate, AlignFile, Top, Rotate, Vdiff, Summary, Distribute, DiPlot,
    CompareCases, YearlyCurves, Cd, Visualize, CloseDi, DosCmd, Estimate, Reconductor,
};

struct CommandName {
    std::string_view name;
    Command command;
};

// FindCommand searches this table from the top, so moving an entry can change what an abbreviation
// means. Several words may share a command, as "more", "m" and "~" do. The size is part of the
// type: an entry too many does not compile, while a size set too high leaves entries with an empty
// name at the end.
constexpr std::array<CommandName, 80> Commands = {{
    {"new", Command::New},
    {"edit", Command::Edit},
    {"more", Command::More},
    {"m", Command::More},
    {"~", Command::More},
    {"select", Command::Select},
    {"save", Command::Save},
    {"show", Command::Show},
    {"solve", Command::Solve},
    {"enable", Command::Enable},
    {"disable", Command::Disable},
    {"plot", Command::Plot},
    {"reset", Command::Reset},
    {"compile", Command::Compile},
    {"set", Command::Set},
    {"dump", Command::Dump},
    {"open", Command::Open},
    {"close", Command::Close},
    {"//", Command::Comment},
    {"redirect", Command::Redirect},
    {"help", Command::Help},
    {"quit", Command::Quit},
    {"?", Command::Query},
    {"next", Command::Next},
    {"panel", Command::Panel},
    {"sample", Command::Sample},
    {"clear", Command::Clear},
    {"about", Command::About},
    {"calcvoltagebases", Command::CalcVoltageBases},
    {"setkvbase", Command::SetKvBase},
    {"buildy", Command::BuildY},
    {"get", Command::Get},
    {"init", Command::Init},
    {"export", Command::Export},
    {"fileedit", Command::FileEdit},
    {"voltages", Command::Voltages},
    {"currents", Command::Currents},
    {"powers", Command::Powers},
    {"seqvoltages", Command::SeqVoltages},
    {"seqcurrents", Command::SeqCurrents},
    {"seqpowers", Command::SeqPowers},
    {"losses", Command::Losses},
    {"phaselosses", Command::PhaseLosses},
    {"cktlosses", Command::CktLosses},
    {"allocateloads", Command::AllocateLoads},
    {"formedit", Command::FormEdit},
    {"totals", Command::Totals},
    {"capacity", Command::Capacity},
    {"classes", Command::Classes},
    {"userclasses", Command::UserClasses},
    {"zsc", Command::Zsc},
    {"zsc10", Command::Zsc10},
    {"zscrefresh", Command::ZscRefresh},
    {"ysc", Command::Ysc},
    {"puvoltages", Command::PuVoltages},
    {"varvalues", Command::VarValues},
    {"varnames", Command::VarNames},
    {"buscoords", Command::BusCoords},
    {"makebuslist", Command::MakeBusList},
    {"makeposseq", Command::MakePosSeq},
    {"reduce", Command::Reduce},
    {"interpolate", Command::Interpolate},
    {"alignfile", Command::AlignFile},
    {"top", Command::Top},
    {"rotate", Command::Rotate},
    {"vdiff", Command::Vdiff},
    {"summary", Command::Summary},
    {"distribute", Command::Distribute},
    {"di_plot", Command::DiPlot},
    {"comparecases", Command::CompareCases},
    {"yearlycurves", Command::YearlyCurves},
    {"cd", Command::Cd},
    {"visualize", Command::Visualize},
    {"closedi", Command::CloseDi},
    {"doscmd", Command::DosCmd},
    {"estimate", Command::Estimate},
    {"reconductor", Command::Reconductor},
    {"_initsnap", Command::Init},
    {"_solvenocontrol", Command::Solve},
    {"_solvedirect", Command::Solve},
}};

// A full name wins over an abbreviation; otherwise the first entry that starts with the text is
// taken. "sol" finds Solve, "re" finds Reset because it stands before Redirect, and "red" finds
// Redirect because it stands before Reduce.
std::optional<Command> FindCommand(std::string_view text)
{
    const std::string lower = LowerCase(text);
    for (const CommandName &name : Commands)
        if (name.name == lower)
            return name.command;
    for (const CommandName &name : Commands)
        if (name.name.starts_with(lower))
            return name.command;
    return std::nullopt;
}

// Commands that only show, plot, export or report: they change nothing.
bool OnlyShows(Command command)
{
    // RunCommand skips these with a note. A command that is neither handled there nor listed here
    // stops the script, so a command added to the table is refused until someone decides which
    // group it belongs to.
    switch (command) {
        case Command::Show:
        case Command::Plot:
        case Command::Export:
        case Command::Interpolate:
        case Command::Help:
        case Command::About:
        case Command::Dump:
        case Command::FileEdit:
        case Command::FormEdit:
        case Command::Voltages:
        case Command::Currents:
        case Command::Powers:
        case Command::SeqVoltages:
        case Command::SeqCurrents:
        case Command::SeqPowers:
        case Command::Losses:
        case Command::PhaseLosses:
        case Command::CktLosses:
        case Command::Totals:
        case Command::Classes:
        case Command::UserClasses:
        case Command::PuVoltages:
        case Command::VarValues:
        case Command::VarNames:
        case Command::Summary:
        case Command::Visualize:
        case Command::DiPlot:
        case Command::CompareCases:
        case Command::YearlyCurves:
        case Command::CloseDi:
        case Command::Vdiff:
            return true;
        default:
            return false;
    }
}

// The options of Set that the network reads or that the study replaces.
enum class SetOption {
    Mode, ControlMode, LoadMult, Tolerance, MaxIterations, MaxIter, MaxControlIter, DefaultBaseFrequency,
    VoltageBases, Mark,
};

struct OptionName {
    std::string_view name;
    SetOption option;
};

// Searched from the top like the commands, so the order decides what a short form means: "m" is
// mode and "max" is maxiterations. The mark options share one value because Set treats them alike.
constexpr std::array<OptionName, 18> Options = {{
    {"mode", SetOption::Mode},
    {"controlmode", SetOption::ControlMode},
    {"loadmult", SetOption::LoadMult},
    {"tolerance", SetOption::Tolerance},
    {"maxiterations", SetOption::MaxIterations},
    {"maxiter", SetOption::MaxIter},
    {"maxcontroliter", SetOption::MaxControlIter},
    {"defaultbasefrequency", SetOption::DefaultBaseFrequency},
    {"voltagebases", SetOption::VoltageBases},
    {"marktransformers", SetOption::Mark},
    {"markcapacitors", SetOption::Mark},
    {"markregulators", SetOption::Mark},
    {"markswitches", SetOption::Mark},
    {"markfuses", SetOption::Mark},
    {"markreclosers", SetOption::Mark},
    {"markrelays", SetOption::Mark},
    {"markpvsystems", SetOption::Mark},
    {"markstorage", SetOption::Mark},
}};

// The exact pass has to come first: "maxiter" is also the beginning of "maxiterations", which
// stands earlier and would otherwise be found.
std::optional<SetOption> FindOption(std::string_view text)
{
    const std::string lower = LowerCase(text);
    for (const OptionName &name : Options)
        if (name.name == lower)
            return name.option;
    // The test for an empty text is needed because every name starts with the empty string.
    for (const OptionName &name : Options)
        if (!lower.empty() && name.name.starts_with(lower))
            return name.option;
    return std::nullopt;
}

// Both kinds of slash count, since ScriptPath asks about the name before it turns backslashes into
// slashes. A drive letter with a colon is enough, so "C:lines.dss" is not put under the current
// folder.
bool Absolute(const std::string &name)
{
    if (name.empty())
        return false;
    if (name[0] == '/' || name[0] == '\\')
        return true;
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'));
}

// One object of each class, in a class's table.
template <typename State>
struct ClassTable {
    // Objects are appended and never removed one by one, so an index stays good until Clear
    // empties the table. Other members hold indices rather than pointers, because the vector may
    // move its objects when it grows.
    std::vector<State> objects;
    std::map<std::string, std::size_t> byName;  // lower-case name -> index
    // The object of this class that a continuation line would edit; it is empty until SetActive
    // picks one.
    std::optional<std::size_t> active;
};

// Holds what the script has defined so far, across all the files it redirects to. RunTop comes
// first, then Result. The files and limits are kept by reference, so they must outlive the
// interpreter.
class Interpreter {
public:
    Interpreter(ScriptFiles &files, const ScriptLimits &limits) : m_files(files), m_limits(limits) {}

    void RunTop(const std::string &path)
    {
        m_folder = FolderOf(path);
        RunFile(path, ScriptPlace{path, 0, ""}, false);
    }

    NetworkInput Result(const std::string &path);

private:
    // An object of any class: its class and its index in the class's table.
    struct ObjectRef {
        DssClass dssClass;
        std::size_t index;
    };

    void RunFile(const std::string &path, const ScriptPlace &from, bool compile);
    void RunLine(std::string_view line, const ScriptPlace &place);
    void RunCommand(Command command, const std::vector<DssParameter> &parameters, const ScriptPlace &place);
    void NewObject(const std::vector<DssParameter> &parameters, const ScriptPlace &place);
    void EditObject(const std::vector<DssParameter> &parameters, const ScriptPlace &place);
    void More(const std::vector<DssParameter> &parameters, const ScriptPlace &place);
    void PropertyEdit(const std::vector<DssParameter> &parameters, const ScriptPlace &place);
    void Set(const std::vector<DssParameter> &parameters, const ScriptPlace &place);
    void ReadBusCoords(const std::vector<DssParameter> &parameters, const ScriptPlace &place);
    void Clear();

    // Applies parameters[first ...] to the object, positional ones from
    // `pointer` + 1 on, then what OpenDSS works out at the end of a line.
    void Apply(ObjectRef object, const std::vector<DssParameter> &parameters, std::size_t first,
               const ScriptPlace &place, std::ptrdiff_t pointer = -1);
    void ApplyOne(ObjectRef object, std::size_t property, const DssParameter &value, const PropertyContext &context);
    void MakeLike(ObjectRef object, const std::string &other, const PropertyContext &context);
    std::optional<ObjectRef> Find(DssClass dssClass, const std::string &name) const;
    std::string ElementName(ObjectRef object) const;
    ObjectRef Create(DssClass dssClass, const std::string &name, const ScriptPlace &place);
    PropertyContext ContextFor(ObjectRef object, const ScriptPlace &place) const;
    void CountMatrices(ObjectRef object, const ScriptPlace &place);
    void RequireCircuit(const ScriptPlace &place, std::string_view what) const;
    void Note(const ScriptPlace &place, std::string text) { m_notes.push_back({place, std::move(text)}); }
    void SetActive(ObjectRef object);

    ScriptFiles &m_files;
    const ScriptLimits &m_limits;
    std::string m_folder;  // the current folder, as OpenDSS keeps it
    // Serves both to limit the depth of redirects and to find a file that redirects back to
    // itself.
    std::vector<std::string> m_open;  // the files being read, outermost first
    // Sums the text of scripts and coordinate files; a file read twice counts twice.
    std::size_t m_bytes = 0;

    // The frequency for the next circuit. New Circuit copies it to m_frequency_Hz, which then
    // holds for the current circuit whatever a later Set says.
    double m_defaultFrequency_Hz = 60;
    bool m_circuit = false;
    std::string m_circuitName;
    double m_frequency_Hz = 60;
    // In kV. These hold until Set voltagebases replaces the whole list; Clear puts the same values
    // back, so the two lists must be kept alike.
    std::vector<double> m_bases = {0.208, 0.48, 12.47, 24.9, 34.5, 115, 230};
    bool m_basesCalculated = false;

    ClassTable<SourceState> m_sources;
    ClassTable<LineCodeState> m_lineCodes;
    ClassTable<LineState> m_lines;
    ClassTable<TransformerState> m_transformers;
    ClassTable<LoadState> m_loads;
    ClassTable<CapacitorState> m_capacitors;
    ClassTable<RegControlState> m_regControls;
    // Keyed by lower-case name and refreshed by Apply after each line that edits a line code. The
    // property functions reach it through PropertyContext, without access to the tables.
    std::map<std::string, LineCodeState> m_lineCodesByName;  // what a line's linecode= copies
    // Objects in the order they were created, across classes, without line codes and regulator
    // controls. Result walks it to give the network the script's order.
    std::vector<ObjectRef> m_order;
    std::size_t m_elements = 0;
    // How many matrix entries each line or line code now accounts for, keyed by class and index,
    // so that an edit replaces its share of m_matrixTotal.
    std::map<std::pair<int, std::size_t>, std::size_t> m_matrixEntries;
    std::size_t m_matrixTotal = 0;
    // The class of the object last made active. It stands in where a line names an object without
    // a class, and chooses the table a continuation line looks in.
    std::optional<DssClass> m_lastClass;
    // After a line with like=, the class's active object is the source of
    // the copy, as in OpenDSS: where that line was, to say so at a '~'.
    struct LikeTrap {
        DssClass dssClass;
        std::size_t source;
        ScriptPlace place;
    };
    // Set by MakeLike and dropped by the next command or property edit. Blank and comment lines
    // never reach RunCommand, so it survives them.
    std::optional<LikeTrap> m_likeTrap;

    std::vector<ScriptNote> m_notes;
    std::map<std::string, BusCoordinate> m_coordinates;
};

// Since this never returns, code after a failed test may use the tested optional without another
// check.
[[noreturn]] void Fail(const ScriptPlace &place, std::string what)
{
    throw FeederError(place, std::move(what));
}

// Reads one file and runs its lines, calling itself through RunLine when a line redirects. `from`
// is the line that asked for the file and takes the blame when the file cannot be read, is already
// open or goes over a limit.
void Interpreter::RunFile(const std::string &path, const ScriptPlace &from, bool compile)
{
    if (m_open.size() >= m_limits.deepestRedirect)
        Fail(from, "files are redirected more than " + std::to_string(m_limits.deepestRedirect) +
                       " deep, which no script needs");
    if (std::find(m_open.begin(), m_open.end(), path) != m_open.end())
        Fail(from, QuotedText(path) + " is already being read: the files redirect to each other in a cycle");
    std::string used = path;
    ScriptFiles::Text text = m_files.Read(path);
    const std::string name = path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1);
    // The extension is tried only when the file is missing, not when reading failed for another
    // reason, and only when the last part of the path has no dot: "parts.v2/lines" is tried again
    // as "parts.v2/lines.dss". From then on `used` is the name shown in messages.
    if (!text.text && text.missing && name.find('.') == std::string::npos) {
        used = path + ".dss";
        text = m_files.Read(used);
    }
    if (!text.text) {
        // With no file open this is the top file, so the error is placed on the file itself.
        if (m_open.empty())
            Fail(ScriptPlace{path, 0, ""}, text.error);
        Fail(from, QuotedText(path) + ": " + text.error);
    }
    m_bytes += text.text->size();
    // The limit is on the sum over all files read so far, not on one file. The shift by 20 bits
    // turns bytes into MiB for the message.
    if (m_bytes > m_limits.mostBytes)
        Fail(from, "the script's files come to more than " + std::to_string(m_limits.mostBytes >> 20) +
                       " MiB, which no network needs");

    m_open.push_back(used);
    // While a file is read, relative names in it are looked up beside it. The folder is saved here
    // because the redirects inside this file change m_folder too.
    const std::string savedFolder = m_folder;
    m_folder = FolderOf(used);
    const std::string &content = *text.text;
    std::size_t start = 0;
    std::size_t lineNumber = 0;
    bool inBlockComment = false;
    // An empty file, or the end of one that closes with a newline, gives one more empty line,
    // which does nothing. The loop leaves through the break once the end of the text is reached,
    // so a last line without a newline is still run.
    while (start <= content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        // A view into `text`, which belongs to this call, so it stays valid while the line runs
        // other files.
        std::string_view line(content.data() + start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++lineNumber;
        const ScriptPlace place{used, lineNumber, ""};
        if (inBlockComment) {
            // The line that closes a block comment is dropped whole, including whatever follows
            // the closing mark.
            if (line.find("*/") != std::string_view::npos)
                inBlockComment = false;
        } else if (line.starts_with("/*")) {
            inBlockComment = line.find("*/", 2) == std::string_view::npos;
        } else {
            RunLine(line, place);
        }
        if (end == content.size())
            break;
        start = end + 1;
    }
    m_open.pop_back();
    // After Redirect the caller's folder comes back. After Compile the compiled file's folder
    // stays, so the caller's next relative name is looked up there.
    if (!compile)
        m_folder = savedFolder;
}

// A line that begins with name=value, such as "Line.a.r1=0.1", is a property edit; otherwise its
// first value is the command. The error is tested first because a failed split may still hold the
// parameters read before the open quote.
void Interpreter::RunLine(std::string_view line, const ScriptPlace &place)
{
    const DssSplit split = SplitDssLine(line);
    if (split.error)
        Fail(place, *split.error);
    const std::vector<DssParameter> &parameters = split.parameters;
    if (parameters.empty())
        return;
    const DssParameter &first = parameters.front();
    if (!first.name.empty()) {
        PropertyEdit(parameters, place);
        return;
    }
    const std::optional<Command> command = FindCommand(first.value);
    if (!command)
        Fail(place, QuotedText(first.value) + " is not an OpenDSS command");
    RunCommand(*command, parameters, place);
}

void Interpreter::RunCommand(Command command, const std::vector<DssParameter> &parameters,
                             const ScriptPlace &place)
{
    // The command as the script wrote it, perhaps shortened, so that messages show the reader's
    // own word.
    const std::string &word = parameters.front().value;
    // The warning about like= concerns only a continuation line that follows directly, so another
    // command ends it.
    if (command != Command::More)
        m_likeTrap.reset();
    switch (command) {
        case Command::New:
            NewObject(parameters, place);
            return;
        case Command::Edit:
            EditObject(parameters, place);
            return;
        case Command::More:
            More(parameters, place);
            return;
        case Command::Clear:
            Clear();
            return;
        case Command::Redirect:
        case Command::Compile: {
            // An empty quoted name is refused as well, since it would otherwise resolve to the
            // folder.
            if (parameters.size() < 2 || parameters[1].value.empty())
                Fail(place, word + ": names no file");
            RunFile(ScriptPath(m_folder, parameters[1].value), place, command == Command::Compile);
            return;
        }
        case Command::Set:
            Set(parameters, place);
            return;
        case Command::CalcVoltageBases:
            RequireCircuit(place, word);
            // No bases are worked out here; the request is recorded and handed on with the
            // network.
            m_basesCalculated = true;
            return;
        case Command::Solve:
            Note(place, word + ": skipped; the study solves the network itself, at each of its load levels");
            return;
        case Command::BusCoords:
            ReadBusCoords(parameters, place);
            return;
        case Command::Query: {
            // No effect on the network, but it makes the object it names the
            // active one, as in OpenDSS.
            if (parameters.size() >= 2) {
                const std::string &objectName = parameters[1].value;
                const std::size_t dot = objectName.find('.');
                if (dot != std::string::npos)
                    if (const std::optional<DssClass> dssClass = FindDssClass(objectName.substr(0, dot))) {
                        // The name runs from the first dot to the second, so "? Line.a.r1" makes
                        // Line.a active. A class or object that is not found is passed over
                        // without an error, as the question changes nothing else.
                        const std::size_t second = objectName.find('.', dot + 1);
                        const std::string name = objectName.substr(dot + 1, second == std::string::npos ? std::string::npos
                                                                                                  : second - dot - 1);
                        if (const std::optional<ObjectRef> object = Find(*dssClass, name))
                            SetActive(*object);
                    }
            }
            Note(place, word + ": skipped (it only asks)");
            return;
        }
        case Command::Comment:
            return;
        default:
            break;
    }
    // What is left is either harmless to the network and noted, or refused. Going on after a
    // command that alters the circuit would give a network other than the one the script
    // describes.
    if (OnlyShows(command)) {
        Note(place, word + ": skipped (it only shows, plots or exports)");
        return;
    }
    Fail(place, "the command " + QuotedText(word) +
                    " is not read: it changes the circuit or its solution in a way this program does not follow");
}

void Interpreter::RequireCircuit(const ScriptPlace &place, std::string_view what) const
{
    if (!m_circuit)
        Fail(place, std::string(what) + ": there is no circuit yet (New Circuit.name comes first)");
}

// Looks the name up without regard to case. An empty result means no such object, and each caller
// decides whether that is an error.
std::optional<Interpreter::ObjectRef> Interpreter::Find(DssClass dssClass, const std::string &name) const
{
    const std::string lower = LowerCase(name);
    // Generic because every table holds a different state type; only byName is used, which has the
    // same type in all of them.
    const auto look = [&](const auto &table) -> std::optional<ObjectRef> {
        const auto found = table.byName.find(lower);
        if (found == table.byName.end())
            return std::nullopt;
        return ObjectRef{dssClass, found->second};
    };
    switch (dssClass) {
        case DssClass::Vsource:
            return look(m_sources);
        case DssClass::LineCode:
            return look(m_lineCodes);
        case DssClass::Line:
            return look(m_lines);
        case DssClass::Transformer:
            return look(m_transformers);
        case DssClass::Load:
            return look(m_loads);
        case DssClass::Capacitor:
            return look(m_capacitors);
        case DssClass::RegControl:
            return look(m_regControls);
    }
    return std::nullopt;
}

// Gives "Line.a" with the name spelled as it was when the object was defined, whatever case a
// later line uses. The index must come from the class's own table, as it does in a reference made
// by Find or Create.
std::string Interpreter::ElementName(ObjectRef object) const
{
    const std::string prefix = std::string(DssClassName(object.dssClass)) + ".";
    switch (object.dssClass) {
        case DssClass::Vsource:
            return prefix + m_sources.objects[object.index].input.name;
        case DssClass::LineCode:
            return prefix + m_lineCodes.objects[object.index].name;
        case DssClass::Line:
            return prefix + m_lines.objects[object.index].input.name;
        case DssClass::Transformer:
            return prefix + m_transformers.objects[object.index].input.name;
        case DssClass::Load:
            return prefix + m_loads.objects[object.index].input.name;
        case DssClass::Capacitor:
            return prefix + m_capacitors.objects[object.index].input.name;
        case DssClass::RegControl:
            return prefix + m_regControls.objects[object.index].input.name;
    }
    return prefix;
}

// Changes the last class and the active object of that one class. The other classes keep their
// active objects.
void Interpreter::SetActive(ObjectRef object)
{
    m_lastClass = object.dssClass;
    switch (object.dssClass) {
        case DssClass::Vsource:
            m_sources.active = object.index;
            break;
        case DssClass::LineCode:
            m_lineCodes.active = object.index;
            break;
        case DssClass::Line:
            m_lines.active = object.index;
            break;
        case DssClass::Transformer:
            m_transformers.active = object.index;
            break;
        case DssClass::Load:
            m_loads.active = object.index;
            break;
        case DssClass::Capacitor:
            m_capacitors.active = object.index;
            break;
        case DssClass::RegControl:
            m_regControls.active = object.index;
            break;
    }
}

// Adds an object with its class's starting values and returns its reference. The name must not be
// taken: emplace leaves an existing entry alone, so a second object would be stored but never
// found by name. NewObject checks this with Find beforehand.
Interpreter::ObjectRef Interpreter::Create(DssClass dssClass, const std::string &name, const ScriptPlace &place)
{
    // Counts line codes and controls too, and starts again from zero at Clear.
    if (++m_elements > m_limits.mostElements)
        Fail(place, "the script defines more than " + std::to_string(m_limits.mostElements) +
                        " objects, which no network needs");
    const std::string lower = LowerCase(name);
    const auto add = [&](auto &table, auto state) {
        state.place = place;
        // The size before the push is the index the new object will have, so the name is entered
        // first.
        table.byName.emplace(lower, table.objects.size());
        table.objects.push_back(std::move(state));
        return ObjectRef{dssClass, table.objects.size() - 1};
    };
    // For the classes that keep their name and place inside `input`. Line codes have no such
    // member and use `add`, with their name and element filled in apart.
    const auto addInput = [&](auto &table, auto state) {
        state.input.place = place;
        state.input.place.element = std::string(DssClassName(dssClass)) + "." + name;
        state.input.name = name;
        table.byName.emplace(lower, table.objects.size());
        table.objects.push_back(std::move(state));
        return ObjectRef{dssClass, table.objects.size() - 1};
    };
    ObjectRef object{dssClass, 0};
    switch (dssClass) {
        case DssClass::Vsource:
            object = addInput(m_sources, NewSource());
            break;
        case DssClass::LineCode: {
            // Line codes and lines start from the circuit's frequency, so m_frequency_Hz must be
            // set before they are created.
            LineCodeState code = NewLineCode(m_frequency_Hz);
            code.name = name;
            object = add(m_lineCodes, std::move(code));
            m_lineCodes.objects.back().place.element = "LineCode." + name;
            break;
        }
        case DssClass::Line:
            object = addInput(m_lines, NewLine(m_frequency_Hz));
            break;
        case DssClass::Transformer:
            object = addInput(m_transformers, NewTransformer());
            break;
        case DssClass::Load:
            object = addInput(m_loads, NewLoad());
            break;
        case DssClass::Capacitor:
            object = addInput(m_capacitors, NewCapacitor());
            break;
        case DssClass::RegControl:
            object = addInput(m_regControls, NewRegControl());
            break;
    }
    // Line codes reach the network through the lines that use them, and Result reads the controls
    // straight from their table, so neither belongs in the order.
    if (dssClass != DssClass::LineCode && dssClass != DssClass::RegControl)
        m_order.push_back(object);
    return object;
}

// Gathers what the property functions need to know besides the value. It points at the
// interpreter's own map of line codes, so a context must not be kept longer than the interpreter;
// Apply makes a new one for each run of edits.
PropertyContext Interpreter::ContextFor(ObjectRef object, const ScriptPlace &place) const
{
    PropertyContext context;
    context.place = place;
    context.place.element = ElementName(object);
    context.frequency_Hz = m_frequency_Hz;
    context.lineCodes = &m_lineCodesByName;
    context.mostPhases = m_limits.mostPhases;
    return context;
}

void Interpreter::NewObject(const std::vector<DssParameter> &parameters, const ScriptPlace &place)
{
    if (parameters.size() < 2)
        Fail(place, "New: names no object (New Class.name ...)");
    const DssParameter &target = parameters[1];
    // The target may be bare or written as "object=Line.a"; another name in front means that the
    // object was left out.
    if (!target.name.empty() && LowerCase(target.name) != "object")
        Fail(place, "New: names no object (New Class.name ...), but " + QuotedText(target.name + "=" + target.value));
    // The class ends at the first dot and later dots belong to the name: "Line.a.b" is the line
    // "a.b". Without a dot the class last made active is used, so after a line "New b" defines
    // another line.
    const std::size_t dot = target.value.find('.');
    std::string className;
    std::string name;
    if (dot == std::string::npos) {
        if (!m_lastClass)
            Fail(place, "New " + target.value + ": names no class (New Class.name ...)");
        className = std::string(DssClassName(*m_lastClass));
        name = target.value;
    } else {
        className = target.value.substr(0, dot);
        name = target.value.substr(dot + 1);
    }
    if (name.empty())
        Fail(place, "New " + target.value + ": the object has no name");
    const std::string lowerClass = LowerCase(className);
    if (lowerClass == "circuit") {
        if (m_circuit)
            Fail(place, "Circuit." + name + ": there is a circuit already (Clear before another one)");
        m_circuit = true;
        m_circuitName = name;
        // Must come before objects are created, since NewLine and NewLineCode take the frequency
        // when the object is made.
        m_frequency_Hz = m_defaultFrequency_Hz;
        // A circuit brings its own voltage source, named "source", and the rest of the line sets
        // that source's properties. The name cannot be taken yet, because other objects are
        // refused until there is a circuit and Clear empties the tables.
        const ObjectRef source = Create(DssClass::Vsource, "source", place);
        SetActive(source);
        std::vector<DssParameter> implied = {DssParameter{"bus1", "SourceBus", false}};
        Apply(source, implied, 0, place);
        // What follows Circuit.name goes on from bus1, so that a bare value is basekv.
        Apply(source, parameters, 2, place, 0);
        return;
    }
    const std::optional<DssClass> dssClass = FindDssClass(className);
    if (!dssClass) {
        // Uses the class and name as written, because no object exists that ElementName could
        // describe.
        const ScriptPlace element{place.file, place.line, className + "." + name};
        switch (ClassifyOtherClass(className)) {
            case OtherClass::Skipped:
                Note(element, "skipped (meters and monitors have no effect on the solution)");
                return;
            case OtherClass::Refused:
                Fail(element, "objects of the class " + className + " are not read yet");
            case OtherClass::Unknown:
                break;
        }
        Fail(place, QuotedText(className) + " is not an OpenDSS class this program knows");
    }
    RequireCircuit(place, "New " + target.value);
    if (const std::optional<ObjectRef> existing = Find(*dssClass, name))
        Fail(ScriptPlace{place.file, place.line, ElementName(*existing)},
             "is defined a second time (each object is defined once; Edit changes it)");
    const ObjectRef object = Create(*dssClass, name, place);
    // Has to come before Apply: a like= on the line makes the copied object active, and that
    // choice must be the one that remains.
    SetActive(object);
    Apply(object, parameters, 2, place);
}

// Finds an existing object, makes it active and applies the rest of the line to it. A target
// without a dot is looked up in the class last made active, so "Edit a" after a line means Line.a.
void Interpreter::EditObject(const std::vector<DssParameter> &parameters, const ScriptPlace &place)
{
    if (parameters.size() < 2)
        Fail(place, "Edit: names no object (Edit Class.name ...)");
    const std::string &target = parameters[1].value;
    const std::size_t dot = target.find('.');
    std::optional<DssClass> dssClass = m_lastClass;
    std::string name = target;
    if (dot != std::string::npos) {
        dssClass = FindDssClass(target.substr(0, dot));
        name = target.substr(dot + 1);
        if (!dssClass)
            Fail(place, "Edit: " + QuotedText(target.substr(0, dot)) + " is not a class this program reads");
    }
    if (!dssClass)
        Fail(place, "Edit " + target + ": names no class (Edit Class.name ...)");
    const std::optional<ObjectRef> object = Find(*dssClass, name);
    if (!object)
        Fail(place, "Edit: there is no " + std::string(DssClassName(*dssClass)) + " named " + QuotedText(name));
    SetActive(*object);
    Apply(*object, parameters, 2, place);
}

// Goes on with the active object of the last class. After Clear, or before anything is defined,
// there is none and the line is an error.
void Interpreter::More(const std::vector<DssParameter> &parameters, const ScriptPlace &place)
{
    std::optional<ObjectRef> object;
    if (m_lastClass) {
        std::optional<std::size_t> active;
        switch (*m_lastClass) {
            case DssClass::Vsource:
                active = m_sources.active;
                break;
            case DssClass::LineCode:
                active = m_lineCodes.active;
                break;
            case DssClass::Line:
                active = m_lines.active;
                break;
            case DssClass::Transformer:
                active = m_transformers.active;
                break;
            case DssClass::Load:
                active = m_loads.active;
                break;
            case DssClass::Capacitor:
                active = m_capacitors.active;
                break;
            case DssClass::RegControl:
                active = m_regControls.active;
                break;
        }
        if (active)
            object = ObjectRef{*m_lastClass, *active};
    }
    if (!object)
        Fail(place, parameters.front().value + ": there is no object to go on with");
    // The note is given only if the object about to be edited is still the one that like= made
    // active.
    if (m_likeTrap && m_likeTrap->dssClass == object->dssClass && m_likeTrap->source == object->index)
        Note(ScriptPlace{place.file, place.line, ElementName(*object)},
             "edited by this continuation line: as in OpenDSS, the line after one with like= goes on with the "
             "object copied (" + m_likeTrap->place.file + ":" + std::to_string(m_likeTrap->place.line) + "), not the new one");
    // Cleared before Apply, since this line may hold a like= of its own, which sets the trap anew.
    m_likeTrap.reset();
    // Starts at 1 to pass over the "~". The pointer is left at its default, so bare values count
    // from the first property again on each continuation line.
    Apply(*object, parameters, 1, place);
}

// Handles a line that opens with name=value. The number of dots in the name decides the object:
// none means the active object, one means object.property in the last class, and two or more mean
// Class.object.property.
void Interpreter::PropertyEdit(const std::vector<DssParameter> &parameters, const ScriptPlace &place)
{
    m_likeTrap.reset();
    const std::string &target = parameters.front().name;
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = target.find('.', start);
        pieces.push_back(target.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    std::optional<ObjectRef> object;
    std::string property;
    if (pieces.size() == 1) {
        // A bare property goes to the active object, as "~" does.
        std::vector<DssParameter> more = parameters;
        // More skips its first parameter as the command, so one is put in front to keep the real
        // first property from being lost.
        more.insert(more.begin(), DssParameter{"", "~", false});
        More(more, place);
        return;
    }
    std::optional<DssClass> dssClass = m_lastClass;
    std::string name;
    if (pieces.size() == 2) {
        name = pieces[0];
        property = pieces[1];
    } else {
        dssClass = FindDssClass(pieces[0]);
        if (!dssClass)
            Fail(place, QuotedText(pieces[0]) + " is not a class this program reads");
        // The name is everything between the first and the last dot. For "Line.a.b.r1", 11
        // characters long, it starts at 5 and has 11 - 4 - 2 - 2 = 3 characters, "a.b".
        name = target.substr(pieces[0].size() + 1, target.size() - pieces[0].size() - 2 - pieces.back().size());
        property = pieces.back();
    }
    if (!dssClass)
        Fail(place, QuotedText(target) + " names no class");
    object = Find(*dssClass, name);
    if (!object)
        Fail(place, "there is no " + std::string(DssClassName(*dssClass)) + " named " + QuotedText(name));
    SetActive(*object);
    // A copy, because the first name has to be cut down to the property alone. Apply then starts
    // at 0, so further parameters on the line go to the same object.
    std::vector<DssParameter> edits = parameters;
    edits.front().name = property;
    Apply(*object, edits, 0, place);
}

// Works through the parameters from left to right, so a later value can replace an earlier one.
// The pointer is the index of the property last set: a bare value moves it on by one, a named one
// jumps to its own place, and the next bare value follows from there.
void Interpreter::Apply(ObjectRef object, const std::vector<DssParameter> &parameters, std::size_t first,
                        const ScriptPlace &place, std::ptrdiff_t pointer)
{
    const PropertyContext context = ContextFor(object, place);
    const std::span<const std::string_view> properties = DssProperties(object.dssClass);
    for (std::size_t i = first; i < parameters.size(); ++i) {
        const DssParameter &parameter = parameters[i];
        if (parameter.name.empty()) {
            ++pointer;
        } else {
            const std::optional<std::size_t> found = FindDssProperty(object.dssClass, parameter.name);
            if (!found)
                Fail(context.place, QuotedText(parameter.name) + " is not a property of a " +
                                        std::string(DssClassName(object.dssClass)));
            pointer = static_cast<std::ptrdiff_t>(*found);
        }
        if (pointer >= static_cast<std::ptrdiff_t>(properties.size()))
            Fail(context.place, QuotedText(parameter.value) + " goes past the last property of a " +
                                    std::string(DssClassName(object.dssClass)));
        const auto property = static_cast<std::size_t>(pointer);
        // "kV=" is refused here, while an empty value in quotes, such as "kV=()", goes on to the
        // class's own function to judge.
        if (parameter.value.empty() && !parameter.quoted)
            Fail(context.place, std::string(properties[property]) + ": has no value");
        // Taken here because it needs the tables, not just one object. The copy replaces what the
        // line set before it, apart from the name, place and buses, while properties after like=
        // change the copy.
        if (properties[property] == "like") {
            MakeLike(object, parameter.value, context);
            continue;
        }
        ApplyOne(object, property, parameter, context);
    }
    // Done once per run of edits, when the properties given together are known. The finished line
    // code is copied into m_lineCodesByName, so a later linecode= finds it as it stands after this
    // edit.
    switch (object.dssClass) {
        case DssClass::LineCode: {
            LineCodeState &code = m_lineCodes.objects[object.index];
            FinishLineCodeEdit(code);
            m_lineCodesByName[LowerCase(code.name)] = code;
            break;
        }
        case DssClass::Load:
            FinishLoadEdit(m_loads.objects[object.index], context);
            break;
        default:
            break;
    }
    CountMatrices(object, context.place);
}

// Hands the value to the function of the object's class. `property` is the index in that class's
// own list, already checked by Apply, and "like" does not arrive here.
void Interpreter::ApplyOne(ObjectRef object, std::size_t property, const DssParameter &value,
                           const PropertyContext &context)
{
    switch (object.dssClass) {
        case DssClass::Vsource:
            ApplySource(m_sources.objects[object.index], property, value, context);
            return;
        case DssClass::LineCode:
            ApplyLineCode(m_lineCodes.objects[object.index], property, value, context);
            return;
        case DssClass::Line:
            ApplyLine(m_lines.objects[object.index], property, value, context);
            return;
        case DssClass::Transformer:
            ApplyTransformer(m_transformers.objects[object.index], property, value, context);
            return;
        case DssClass::Load:
            ApplyLoad(m_loads.objects[object.index], property, value, context);
            return;
        case DssClass::Capacitor:
            ApplyCapacitor(m_capacitors.objects[object.index], property, value, context);
            return;
        case DssClass::RegControl:
            ApplyRegControl(m_regControls.objects[object.index], property, value, context);
            return;
    }
}

// Overwrites the object with a copy of an earlier one of the same class. What must survive is
// saved before the copy and put back after it, since the copy replaces the whole state.
void Interpreter::MakeLike(ObjectRef object, const std::string &other, const PropertyContext &context)
{
    const std::optional<ObjectRef> source = Find(object.dssClass, other);
    if (!source)
        Fail(context.place, "like: there is no " + std::string(DssClassName(object.dssClass)) + " named " +
                                QuotedText(other) + " before this line");
    // Everything but the object's own name, place and buses, as OpenDSS copies.
    const auto copyInput = [&](auto &table) {
        // The copy is made by value, so the source stays as it was while the name and place are
        // changed in the copy.
        auto &target = table.objects[object.index];
        auto copy = table.objects[source->index];
        copy.input.name = target.input.name;
        copy.input.place = target.input.place;
        target = std::move(copy);
    };
    switch (object.dssClass) {
        case DssClass::Vsource: {
            const TerminalInput terminal = m_sources.objects[object.index].input.terminal;
            copyInput(m_sources);
            m_sources.objects[object.index].input.terminal = terminal;
            break;
        }
        case DssClass::LineCode: {
            LineCodeState &target = m_lineCodes.objects[object.index];
            LineCodeState copy = m_lineCodes.objects[source->index];
            copy.name = target.name;
            copy.place = target.place;
            target = std::move(copy);
            break;
        }
        case DssClass::Line: {
            const LineInput kept = m_lines.objects[object.index].input;
            copyInput(m_lines);
            m_lines.objects[object.index].input.from = kept.from;
            m_lines.objects[object.index].input.to = kept.to;
            break;
        }
        case DssClass::Transformer: {
            // The buses sit in the windings, so the terminals are put back one winding at a time.
            const TransformerInput kept = m_transformers.objects[object.index].input;
            copyInput(m_transformers);
            for (std::size_t w = 0; w < kept.windings.size(); ++w)
                m_transformers.objects[object.index].input.windings[w].terminal = kept.windings[w].terminal;
            break;
        }
        case DssClass::Load: {
            const TerminalInput terminal = m_loads.objects[object.index].input.terminal;
            copyInput(m_loads);
            m_loads.objects[object.index].input.terminal = terminal;
            break;
        }
        case DssClass::Capacitor: {
            const CapacitorInput kept = m_capacitors.objects[object.index].input;
            // Belongs with the second terminal that is kept: Result reads it to decide whether
            // that terminal counts. Taking the source's flag with this object's bus would make the
            // two disagree.
            const bool bus2Given = m_capacitors.objects[object.index].bus2Given;
            copyInput(m_capacitors);
            m_capacitors.objects[object.index].input.terminal1 = kept.terminal1;
            m_capacitors.objects[object.index].input.terminal2 = kept.terminal2;
            m_capacitors.objects[object.index].bus2Given = bus2Given;
            break;
        }
        // A control has no terminal to put back here, so only its name and place are its own after
        // the copy.
        case DssClass::RegControl:
            copyInput(m_regControls);
            break;
    }
    // From here the next continuation line edits the source, not the new object. The trap
    // remembers this line so that More can tell the reader where the copy was made.
    SetActive(*source);
    m_likeTrap = LikeTrap{object.dssClass, source->index, context.place};
}

// Keeps a running total of phases squared over the lines and line codes, and stops the script when
// it passes the limit. Objects of other classes are not counted.
void Interpreter::CountMatrices(ObjectRef object, const ScriptPlace &place)
{
    int phases = 0;
    if (object.dssClass == DssClass::Line)
        phases = m_lines.objects[object.index].input.phases;
    else if (object.dssClass == DssClass::LineCode)
        phases = m_lineCodes.objects[object.index].phases;
    else
        return;
    const auto key = std::make_pair(static_cast<int>(object.dssClass), object.index);
    // A first visit creates the entry with 0. The old share is taken out before the new one goes
    // in, so changing a line from 3 phases to 1 takes away 9 and adds 1, and repeated edits do not
    // add up.
    std::size_t &counted = m_matrixEntries[key];
    m_matrixTotal -= counted;
    counted = static_cast<std::size_t>(phases) * static_cast<std::size_t>(phases);
    m_matrixTotal += counted;
    if (m_matrixTotal > m_limits.mostMatrixEntries)
        Fail(place,
             "the lines' impedance matrices come to more than " + std::to_string(m_limits.mostMatrixEntries) +
                 " entries, which no network needs");
}

// Reads each option=value of the line. Options that the network uses take effect and `continue`;
// those that belong to the study are checked, then `break` leads to the note below the switch.
void Interpreter::Set(const std::vector<DssParameter> &parameters, const ScriptPlace &place)
{
    // Keeps the note to one for each Set line, however many of its options are left to the study.
    bool noted = false;
    for (std::size_t i = 1; i < parameters.size(); ++i) {
        const DssParameter &parameter = parameters[i];
        if (parameter.name.empty())
            Fail(place, "Set: " + QuotedText(parameter.value) + " is not option=value");
        const std::optional<SetOption> option = FindOption(parameter.name);
        if (!option)
            Fail(place, "Set " + parameter.name + ": not an option this program reads");
        const std::string what = "Set " + parameter.name;
        switch (*option) {
            case SetOption::DefaultBaseFrequency: {
                const std::optional<double> frequency = DssNumber(parameter.value);
                if (!frequency || !(*frequency > 0))
                    Fail(place, what + ": must be a frequency greater than zero, not " + QuotedText(parameter.value));
                // Used by the next New Circuit. A circuit already defined keeps its frequency,
                // which the note tells the reader.
                m_defaultFrequency_Hz = *frequency;
                if (m_circuit)
                    Note(place, what + ": has no effect on the circuit already defined");
                continue;
            }
            case SetOption::VoltageBases: {
                // The new list replaces the old one whole: "[115, 4.16]" arrives without its
                // brackets and leaves just 115 and 4.16.
                std::vector<double> bases;
                for (const std::string &item : SplitDssItems(parameter.value)) {
                    const std::optional<double> base = DssNumber(item);
                    if (!base || !(*base > 0))
                        Fail(place, what + ": " + QuotedText(item) + " is not a voltage in kV greater than zero");
                    bases.push_back(*base);
                }
                if (bases.empty())
                    Fail(place, what + ": lists no voltage");
                m_bases = std::move(bases);
                continue;
            }
            case SetOption::Mode: {
                // The whole value is compared here, so of the short forms only "snap" and "s"
                // pass.
                const std::string lower = LowerCase(parameter.value);
                if (lower != "snapshot" && lower != "snap" && lower != "s")
                    Fail(place, what + ": only snapshot solutions are read, not " + QuotedText(parameter.value));
                break;
            }
            case SetOption::ControlMode: {
                const std::string lower = LowerCase(parameter.value);
                if (lower != "off" && lower != "static" && lower != "event" && lower != "time")
                    Fail(place, what + ": must be off, static, event or time, not " + QuotedText(parameter.value));
                break;
            }
            // The number must be readable, but it is not kept.
            case SetOption::LoadMult:
            case SetOption::Tolerance:
            case SetOption::MaxIterations:
            case SetOption::MaxIter:
            case SetOption::MaxControlIter:
                if (!DssNumber(parameter.value))
                    Fail(place, what + ": " + QuotedText(parameter.value) + " is not a number");
                break;
            case SetOption::Mark:
                break;
        }
        if (!noted) {
            Note(place, "Set: noted and left to the study, whose own load levels, controls and stopping rule hold");
            noted = true;
        }
    }
}

// Reads a file of "bus, x, y" lines. The name is resolved like that of a redirect, but no
// extension is tried, and the file counts towards the same limit on bytes. Whether such a bus
// exists is not checked.
void Interpreter::ReadBusCoords(const std::vector<DssParameter> &parameters, const ScriptPlace &place)
{
    if (parameters.size() < 2 || parameters[1].value.empty())
        Fail(place, parameters.front().value + ": names no file");
    const std::string path = ScriptPath(m_folder, parameters[1].value);
    const ScriptFiles::Text text = m_files.Read(path);
    if (!text.text)
        Fail(place, QuotedText(path) + ": " + text.error);
    m_bytes += text.text->size();
    if (m_bytes > m_limits.mostBytes)
        Fail(place, "the script's files come to more than " + std::to_string(m_limits.mostBytes >> 20) +
                        " MiB, which no network needs");
    const std::string &content = *text.text;
    std::size_t start = 0;
    std::size_t lineNumber = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        ++lineNumber;
        const std::string_view line(content.data() + start, end - start);
        start = end + 1;
        // The script's own splitter is used, so commas, blanks or tabs may part the values,
        // comments are allowed, and a carriage return at the end counts as a blank.
        const DssSplit split = SplitDssLine(line);
        const ScriptPlace at{path, lineNumber, ""};
        if (split.error)
            Fail(at, *split.error);
        if (split.parameters.empty())
            continue;
        // Values after the third are ignored.
        if (split.parameters.size() < 3)
            Fail(at, "a bus's coordinates are \"bus, x, y\"");
        const std::optional<double> x = DssNumber(split.parameters[1].value);
        const std::optional<double> y = DssNumber(split.parameters[2].value);
        if (!x || !y)
            Fail(at, "the coordinates of " + QuotedText(split.parameters[0].value) + " are not numbers");
        if (m_coordinates.size() >= m_limits.mostElements)
            Fail(at, "more bus coordinates than " + std::to_string(m_limits.mostElements) + ", which no network needs");
        // A bus listed again takes its latest coordinates, in this file or a later one, and case
        // does not matter.
        m_coordinates[LowerCase(split.parameters[0].value)] = BusCoordinate{*x, *y};
    }
}

// Forgets the circuit and everything defined in it, so that another New Circuit is allowed. The
// default frequency, the notes, the count of bytes and the current folder and open files stay,
// because they belong to the run and not to the circuit. A new member that describes the circuit
// has to be reset here too.
void Interpreter::Clear()
{
    m_circuit = false;
    m_circuitName.clear();
    m_sources = {};
    m_lineCodes = {};
    m_lines = {};
    m_transformers = {};
    m_loads = {};
    m_capacitors = {};
    m_regControls = {};
    m_lineCodesByName.clear();
    m_order.clear();
    m_elements = 0;
    m_matrixEntries.clear();
    m_matrixTotal = 0;
    m_lastClass.reset();
    m_likeTrap.reset();
    m_bases = {0.208, 0.48, 12.47, 24.9, 34.5, 115, 230};
    m_basesCalculated = false;
    m_coordinates.clear();
}

// Builds the network from the state at the end of the script, so the last edit of each object is
// what counts. Disabled objects are left out with a note, and the interpreter's own state is not
// changed.
NetworkInput Interpreter::Result(const std::string &path)
{
    if (!m_circuit)
        Fail(ScriptPlace{path, 0, ""},
             "the script defines no circuit (New Circuit.name)");
    NetworkInput network;
    network.circuitName = m_circuitName;
    network.frequency_Hz = m_frequency_Hz;
    network.voltageBases_kV = m_bases;
    network.basesCalculated = m_basesCalculated;
    network.busCoordinates = m_coordinates;
    network.notes = m_notes;
    const auto leftOut = [&](const ScriptPlace &place) {
        network.notes.push_back({place, "left out of the network (enabled=no)"});
    };
    for (const ObjectRef object : m_order) {
        switch (object.dssClass) {
            case DssClass::Vsource: {
                const SourceState &source = m_sources.objects[object.index];
                // The index is the size before the push, so it points at the record added next. It
                // counts within the network's list, not the script's table: if the first of two
                // lines is disabled, the second gets index 0.
                network.order.push_back({NetworkInput::Kind::Source, network.sources.size()});
                network.sources.push_back(source.input);
                break;
            }
            case DssClass::Line: {
                const LineState &line = m_lines.objects[object.index];
                if (!line.enabled) {
                    leftOut(line.input.place);
                    break;
                }
                network.order.push_back({NetworkInput::Kind::Line, network.lines.size()});
                network.lines.push_back(LineRecord(line));
                break;
            }
            case DssClass::Transformer: {
                const TransformerState &transformer = m_transformers.objects[object.index];
                if (!transformer.enabled) {
                    leftOut(transformer.input.place);
                    break;
                }
                network.order.push_back({NetworkInput::Kind::Transformer, network.transformers.size()});
                network.transformers.push_back(transformer.input);
                break;
            }
            case DssClass::Load: {
                const LoadState &load = m_loads.objects[object.index];
                if (!load.enabled) {
                    leftOut(load.input.place);
                    break;
                }
                network.order.push_back({NetworkInput::Kind::Load, network.loads.size()});
                network.loads.push_back(load.input);
                break;
            }
            case DssClass::Capacitor: {
                const CapacitorState &capacitor = m_capacitors.objects[object.index];
                if (!capacitor.enabled) {
                    leftOut(capacitor.input.place);
                    break;
                }
                // Works on a copy, as the state is read only here. Without a bus2 from the script,
                // the second terminal is handed over in its default form.
                CapacitorInput input = capacitor.input;
                if (!capacitor.bus2Given)
                    input.terminal2 = TerminalInput{};
                network.order.push_back({NetworkInput::Kind::Capacitor, network.capacitors.size()});
                network.capacitors.push_back(input);
                break;
            }
            default:
                break;
        }
    }
    // Controls come from their table in the order they were defined and get no entry in
    // network.order.
    for (const RegControlState &control : m_regControls.objects) {
        if (!control.enabled) {
            leftOut(control.input.place);
            continue;
        }
        // Tested only now because either winding may be set or edited on any line until the script
        // ends. The message points at the line that gave tapwinding, if there was one, but names
        // this control: after like= that place may have been copied from another control.
        if (control.tapWinding != control.input.winding)
            Fail(control.tapWindingPlace.file.empty() ? control.input.place : ScriptPlace{control.tapWindingPlace.file, control.tapWindingPlace.line, control.input.place.element},
                 "tapwinding: a control tapping another winding than the one it measures is not read");
        network.regControls.push_back(control.input);
    }
    return network;
}

}  // namespace

// Cuts at the last slash of either kind: "net/main.dss" gives "net", and a name with no slash
// gives an empty folder.
std::string FolderOf(const std::string &path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Puts a relative name under the folder and turns backslashes into slashes: "sub\lines.dss" in
// "net" becomes "net/sub/lines.dss". An absolute name, or a name with no folder to go under,
// changes only in its slashes.
std::string ScriptPath(const std::string &folder, const std::string &name)
{
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (Absolute(name) || folder.empty())
        return path;
    return folder + "/" + path;
}

// Each call has its own interpreter, so nothing carries over from one script to the next.
NetworkInput ReadNetworkScript(const std::string &path, ScriptFiles &files, const ScriptLimits &limits)
{
    Interpreter interpreter(files, limits);
    interpreter.RunTop(path);
    return interpreter.Result(path);
}

}  // namespace vantrel::feeder
