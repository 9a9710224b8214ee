// Runs of the database side of the code generator on small models: the
// golden dbinit.php and connect.php, the texts of column types, expressions
// and parameter lists, php -l over everything generated, a generated query
// function run by php with hostile parameters, and connection data that
// reaches connect.php unchanged. The scripts' questions are answered by Tcl
// procedures of the test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "tests/model/modelTestEnv.h"
#include "codegen/frame.h"
#include "runtime/keyProperties.h"
#include "codegen/templates.h"
#include "tcl/definitionKey.h"

using namespace codeGen;

namespace {

const char* answers = R"TCL(
namespace eval ::vlProperty {}
namespace eval ::vlMessage {}
namespace eval ::c {}
set ::props [dict create]
proc ::vlProperty::get {h k d} { if {[dict exists $::props $h $k]} { return [dict get $::props $h $k] }; return $d }
proc ::vlProperty::set {h k v} { dict set ::props $h $k $v; return $v }
proc ::vlMessage::add {e l t} { lappend ::messages [list $l $t]; return "" }
proc ::getSQLQuery {h} { dict get $::sql $h }
proc ::isBinaryDataInvolved {h} { dict exists $::blob $h }
proc ::getNameOfBlob {h} { dict get $::blob $h }
proc ::isBlob {h} { dict exists $::blobVars $h }
proc ::handedConstantRefusal {h} { return "" }
proc ::c::evalSimplePathExpression {h p} { dict get $::names $h }
set ::sql [dict create]; set ::blob [dict create]; set ::blobVars [dict create]; set ::names [dict create]
set ::messages {}
)TCL";

std::string h(Tclinter_Object* o) { return handleOf(o); }
// The value goes into Tcl braces, so $name, quotes and backquotes in an SQL text arrive
// unsubstituted. A value with unbalanced braces would break the command.
void answer(const char* dict, Tclinter_Object* o, const std::string& value) {
  tclEval(std::string("dict set ::") + dict + " " + h(o) + " {" + value + "}");
}
// Serves every role that holds a VLString, so the tests also set host, user and password with it.
void setName(ObservedType* role, const char* name) { role->setValue(VLString(name)); }

// Has to be constructed before any element gets its answers: evaluating the script empties the
// tables, and a Shop built earlier would lose its SQL texts.
struct Fresh {
  Fresh() {
    tclEval(answers);
    WovStartRun();
  }
};

template <class T>
T* named(const char* name) {
  T* e = new T;
  setName(e->get_name(), name);
  return e;
}
// The type decides how the generated function treats the argument: in the php run below an
// MEDBInteger given as '05' reaches the statement as 5, while an MEDBString is escaped and stays
// between its quotes.
MEDataSourceFormalParam* param(const char* name, LanguageObject* type) {
  auto* p = named<MEDataSourceFormalParam>(name);
  p->get_type()->insertAtEnd(type);
  return p;
}

// An expression of the data-source model, which shapes no generated text.
LanguageObject* condition() { return new MEColumnValueExpression; }

// Visits 1 and 2 of the database, with the files going to dir ("" for none).
void generate(MEDataBase* db, const std::string& dir) {
  // The scope and both provided values live until the function returns, so the two visits run
  // under the same ones, and they are also undone when a visit throws.
  RunScope run;
  NODEPTR tree = db->buildTree_codeGen();
  VLString out(dir.c_str());
  // Gets the address of out, which is declared first and therefore outlives it.
  rt::Provide<VLString> directory(outputDir, &out);
  // Null because the database is the outermost element here; nothing encloses it.
  rt::Provide<VLObjectPointer> handle(enclosingHandle, nullptr);
  Visit(VS1MAP, tree);
  Visit(VS2MAP, tree);
}
// Visit 1 of one element on its own, as a run of its own (the functions it
// claims are forgotten as a run's are): the text of its slot k, or nothing
// for k < 0 (the visit then gets no slots).
std::string visitAlone(GeneratedLanguageObject* e, int k) {
  RunScope run;
  codeGen::forgetClaims();
  NODEPTR tree = e->buildTree_codeGen();
  rt::Provide<VLObjectPointer> handle(enclosingHandle, nullptr);
  // Elements whose text goes into a property instead of a slot are visited this way; the caller
  // then reads the text with property().
  if (k < 0) {
    Visit(VS1MAP, tree);
    return "";
  }
  // Both slots start as the empty node, so one that the visit leaves alone prints as an empty
  // text. With two slots, k may be 0 or 1.
  WovNode slots[2] = {_WovNULL, _WovNULL};
  Visit(VS1MAP, tree, &slots[0], &slots[1]);
  return wovText(slots[k]);
}
std::string visitText(GeneratedLanguageObject* e, int k = 0) { return visitAlone(e, k); }
void visitOnly(GeneratedLanguageObject* e) { visitAlone(e, -1); }
// Reads what an earlier visit stored under the element's definition key. The default is the empty
// node, so a property that was never set gives "" and no error.
std::string property(int prop, Tclinter_Object* e) {
  return wovText(GetWovNode(prop, getDefinitionKey(VLObjectPointer(e)), _WovNULL));
}

// A file that cannot be opened gives "", the same as an empty one, so a test for a missing file
// has to look at the stream itself.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
// The temporary stream is closed at the end of the statement, so the whole text is on disk before
// a following php command reads it.
void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}
// Gives the wait status of pclose, not the bare exit code; 0 still means that the command ended
// normally with code 0. Only standard output is caught, which is why callers that want php's error
// messages add 2>&1.
int run(const std::string& command, std::string& out) {
  out.clear();
  FILE* p = popen(command.c_str(), "r");
  char buf[4096];
  // Appends by count and not as a C string, so zero bytes in the output are kept. Reading on to
  // the end before pclose lets the command write everything.
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  return pclose(p);
}
std::string tempDir() {
  // A writable array, because mkdtemp puts the final name in place of the X characters; the return
  // value copies it into a string before the array goes away.
  char name[] = "/tmp/wm_dbXXXXXX";
  return mkdtemp(name);
}
void expectPhpLint(const std::string& dir, const std::string& name, const std::string& code) {
  std::string file = dir + "/lint_" + name + ".php";
  // Without an opening tag php takes the whole file as literal text and finds no syntax error in
  // it, so bare function texts get one in front.
  writeFile(file, code.find("<?php") == std::string::npos ? "<?php\n" + code + "\n" : code);
  std::string out;
  EXPECT_EQ(run("php -l " + file + " 2>&1", out), 0) << name << ":\n" << out << code;
}
void expectGolden(const std::string& name, const std::string& text) {
  std::string path = std::string(WM_GOLDEN_DIR) + "/database/" + name;
  // With the variable set, to whatever value, the golden file is rewritten first and the
  // comparison below then reads back the same text. Without it a missing golden file reads as ""
  // and the test fails.
  if (std::getenv("WM_GOLDEN_UPDATE")) writeFile(path, text);
  EXPECT_EQ(text, readFile(path)) << name << " differs from " << path;
}

// The fixture: table person (id Int, name char), a projection filter, a
// limit, an insert with an upload, an update and a delete.
struct Shop {
  // The initialisers here run before the constructor's body, which can therefore link all the
  // elements and answer for them. The names reappear in the generated code: personByName becomes
  // the function wmf_personByName.
  MEDataBase* db = named<MEDataBase>("shop");
  MEDataSourceDB* person = named<MEDataSourceDB>("person");
  MEDataSourceProjectionFilter* byName = named<MEDataSourceProjectionFilter>("personByName");
  MELimitDataSource* page = named<MELimitDataSource>("personPage");
  MEDataSourceInsert* insert = named<MEDataSourceInsert>("addPerson");
  MEDataSourceUpdate* update = named<MEDataSourceUpdate>("renamePerson");
  MEDataSourceDelete* remove = named<MEDataSourceDelete>("removePerson");
  Shop() {
    setName(db->get_hostName(), "localhost");
    db->get_port()->setValue(VLInt(3306));
    setName(db->get_dataBaseType(), "MySQL");
    setName(db->get_userName(), "shop");
    // The golden test searches the files for this word and expects it only right after
    // $password=", so the value must not occur in any other name or text of the fixture.
    setName(db->get_userPassword(), "secret");
    auto* id = named<MEDBColumn>("id");
    id->get_type()->insertAtEnd(new MEDBInteger);
    auto* name = named<MEDBColumn>("name");
    name->get_type()->insertAtEnd(new MEDBString);
    person->get_columns()->insertAtEnd(id);
    person->get_columns()->insertAtEnd(name);
    // Formal parameter names have to match the $ variables in the SQL answers further down: the
    // function's argument $name is what fills '$name' in its statement.
    byName->get_formalParameters()->insertAtEnd(param("name", new MEDBString));
    page->get_formalParameters()->insertAtEnd(param("first", new MEDBInteger));
    page->get_formalParameters()->insertAtEnd(param("count", new MEDBInteger));
    insert->get_formalParams()->insertAtEnd(param("name", new MEDBString));
    insert->get_formalParams()->insertAtEnd(param("picture", new MEDBBlob));
    update->get_formalParams()->insertAtEnd(param("id", new MEDBInteger));
    update->get_formalParams()->insertAtEnd(param("name", new MEDBString));
    remove->get_formalParams()->insertAtEnd(param("id", new MEDBInteger));
    byName->get_condition()->insertAtEnd(condition());
    page->get_minRow()->insertAtEnd(condition());
    page->get_maxRow()->insertAtEnd(condition());
    update->get_conditions()->insertAtEnd(condition());
    remove->get_conditions()->insertAtEnd(condition());
    // The list's element type is spelled out because the three pointers have different types, from
    // which a plain braced list could not deduce one.
    for (LanguageObject* s : std::initializer_list<LanguageObject*>{person, byName, page})
      db->get_dataSources()->insertAtEnd(s);
    for (LanguageObject* m : std::initializer_list<LanguageObject*>{insert, update, remove})
      db->get_dataSourceModifications()->insertAtEnd(m);
    answer("sql", byName, "select * from `person` where `name` = '$name'");
    // $first and $count stand without quotes, unlike the variables in the other statements, so the
    // generated function has to make integers of them before they reach the text.
    answer("sql", page, "select * from `person` limit $first, $count");
    answer("sql", insert, "insert into `person` (`name`, `picture`) values ('$name', '$picture')");
    answer("sql", update, "update `person` set `name` = '$name' where `id` = '$id'");
    answer("sql", remove, "delete from `person` where `id` = '$id'");
    // Marks the insert as one with binary data and names its upload parameter; the value must be
    // the name of the MEDBBlob parameter above.
    answer("blob", insert, "picture");
  }
};

TEST(CodeGenDatabase, GoldenFilesAndFunctionsThatPhpParses) {
  Fresh fresh;
  Shop shop;
  std::string dir = tempDir();
  generate(shop.db, dir);
  std::string dbinit = readFile(dir + "/dbinit.php"), connect = readFile(dir + "/connect.php");
  expectGolden("dbinit.php", dbinit);
  expectGolden("connect.php", connect);
  expectPhpLint(dir, "dbinit", dbinit);
  expectPhpLint(dir, "connect", connect);
  // For a projection filter both properties hold the same function text. The limit has no
  // projection, so its property falls back to the empty text.
  EXPECT_EQ(property(PropProjection, shop.byName), property(PropQueryFunction, shop.byName));
  EXPECT_EQ(property(PropProjection, shop.page), "");
  std::string functions;
  // Data sources keep their function under PropQueryFunction, modifications under
  // PropModification. The name only tells the lint files and messages apart, but the order of the
  // rows is the order of the texts in functions.php.
  struct {
    const char* name;
    int prop;
    Tclinter_Object* e;
  } fs[] = {{"person", PropQueryFunction, shop.person}, {"byName", PropQueryFunction, shop.byName},
            {"page", PropQueryFunction, shop.page},     {"insert", PropModification, shop.insert},
            {"update", PropModification, shop.update},  {"remove", PropModification, shop.remove}};
  for (auto& f : fs) {
    std::string text = property(f.prop, f.e);
    expectPhpLint(dir, f.name, text);
    functions += text + "\n";
  }
  expectGolden("functions.php", functions);
  // The password stands only in the assignments.
  for (const std::string* file : {&dbinit, &connect}) {
    size_t at = 0;
    int seen = 0;
    while ((at = file->find("secret", at)) != std::string::npos) {
      // The prefix $password=" is 11 characters long, so the 11 characters before each hit must be
      // exactly that.
      EXPECT_EQ(file->compare(at - 11, 11, "$password=\""), 0);
      // Stepping one character on makes the next search find a later hit; the count then shows
      // that the loop met the password at all in this file.
      ++at, ++seen;
    }
    EXPECT_GT(seen, 0);
  }
  std::string ignored;
  run("rm -rf " + dir, ignored);
}

TEST(CodeGenDatabase, NoDataSourceWritesConnectOnlyAndNotUsed) {
  Fresh fresh;
  MEDataBase* db = named<MEDataBase>("empty");
  // A modification is the database's only content, which shows that it does not count as a data
  // source.
  auto* wipe = named<MEDataSourceDelete>("wipe");
  wipe->get_conditions()->insertAtEnd(condition());
  db->get_dataSourceModifications()->insertAtEnd(wipe);
  answer("sql", wipe, "delete from `t`");
  std::string dir = tempDir();
  generate(db, dir);
  // The answer of a direct request, then nothing.
  const std::string connect = readFile(dir + "/connect.php");
  // The searched text, a brace, a line break, the closing tag and a line break, is 5 characters
  // long, so the comparison starts right behind the first block and covers all the rest of the
  // file.
  EXPECT_EQ(connect.substr(connect.find("}\n?>\n") + 5), "<?php // not used ?>\n");
  EXPECT_NE(connect.find("http_response_code(404)"), std::string::npos);
  EXPECT_FALSE(std::ifstream(dir + "/dbinit.php").good());
  // The delete function is generated all the same; it is only read from its property and not from
  // a file.
  EXPECT_NE(property(PropModification, wipe).find("delete from `t`"), std::string::npos);
  std::string ignored;
  run("rm -rf " + dir, ignored);
}

// One case per text: a column of each type, the expressions as arguments
// and as web-node parameters, and the parameter lists of the functions.
TEST(CodeGenDatabase, TextsOfTypesExpressionsAndParameters) {
  Fresh fresh;
  auto column = [](LanguageObject* type) {
    auto* c = named<MEDBColumn>("c");
    c->get_type()->insertAtEnd(type);
    return visitText(c);
  };
  auto argument = [](LanguageObject* expression) {
    auto* a = new MEDataSourceActualParam;
    a->get_expressions()->insertAtEnd(expression);
    return visitText(a);
  };
  // The formal parameter needs its answer under names, since the script is asked for the
  // variable's name; that gives the "$f = " in front of each expected text.
  auto webParameter = [](LanguageObject* expression) {
    auto* formal = named<MEWebNodeFormalParam>("f");
    answer("names", formal, "f");
    auto* a = new MEWebNodeActualParam;
    a->get_formalParam()->setValue(VLObjectPointer(formal));
    a->get_expressions()->insertAtEnd(expression);
    return visitText(a);
  };
  // The value ends up in a double-quoted PHP string: a"b\c$d becomes "a\"b\\c\$d", where each
  // backslash put in front keeps PHP from ending the string or reading a variable.
  auto constant = [](const char* value) {
    auto* e = new MEWebNodeConstantExpression;
    e->get_value()->setValue(VLString(value));
    return e;
  };
  // The value is PHP code and is taken over unquoted, as with date('Y'). An empty or blank one
  // becomes null, so that the argument or assignment still parses.
  auto computed = [](const char* value) {
    auto* e = new MEWebNodeComputedExpression;
    e->get_value()->setValue(VLString(value));
    return e;
  };
  auto variable = [](const char* name, bool blob) {
    auto* v = named<MEWebNodeFormalParam>(name);
    answer("names", v, name);
    auto* e = new MEWebNodeVariableExpression;
    e->get_content()->setValue(VLObjectPointer(v));
    // The answer is stored for the expression and not for the variable it refers to, because
    // ::isBlob is asked with the expression's handle.
    if (blob) answer("blobVars", e, "1");
    return e;
  };
  // Every case names its function f. That works because each visit runs alone and forgets the
  // claims of the one before.
  auto functionOf = [](std::vector<MEDataSourceFormalParam*> params) {
    auto* f = named<MEDataSourceProjectionFilter>("f");
    f->get_condition()->insertAtEnd(condition());
    for (auto* p : params) f->get_formalParameters()->insertAtEnd(p);
    answer("sql", f, "select 1");
    visitOnly(f);
    std::string text = property(PropQueryFunction, f);
    // Keeps only the head of the function, up to its global statement, so the cases compare the
    // guard and the parameter list without the body.
    return text.substr(0, text.find("global"));
  };
  struct Case {
    const char* what;
    // A function and not a finished string, so that the elements are built and visited inside the
    // loop, where a failure carries the name of its case.
    std::function<std::string()> text;
    std::string expected;
  } cases[] = {
      {"string", [&] { return column(new MEDBString); }, "`c` varchar(255)\n"},
      {"integer", [&] { return column(new MEDBInteger); }, "`c` Int\n"},
      {"float", [&] { return column(new MEDBFloat); }, "`c` Float\n"},
      {"double", [&] { return column(new MEDBDouble); }, "`c` Double\n"},
      {"big integer", [&] { return column(new MEDBBigInt); }, "`c` BigInt\n"},
      {"date", [&] { return column(new MEDBDate); }, "`c` Date\n"},
      {"time stamp", [&] { return column(new MEDBTimeStamp); },
       "`c` Timestamp NULL DEFAULT NULL\n"},
      {"boolean", [&] { return column(new MEDBBoolean); }, "`c` Bit\n"},
      {"blob", [&] { return column(new MEDBBlob); }, "`c` MEDIUMBLOB\n"},
      {"constant argument", [&] { return argument(constant("a\"b\\c$d")); }, "\"a\\\"b\\\\c\\$d\""},
      {"constant parameter", [&] { return webParameter(constant("x")); }, "$f = \"x\";\n"},
      {"computed argument", [&] { return argument(computed("date('Y')")); }, "date('Y')"},
      {"empty computed parameter", [&] { return webParameter(computed("")); }, "$f = null;\n"},
      {"blank computed argument", [&] { return argument(computed(" \t\n")); }, "null"},
      {"variable argument", [&] { return argument(variable("x", false)); }, "$x"},
      {"variable parameter", [&] { return webParameter(variable("x", false)); },
       "$f = wm_request('x');\n"},
      {"upload variable argument", [&] { return argument(variable("pic", true)); }, "$pic"},
      {"upload variable parameter", [&] { return webParameter(variable("pic", true)); },
       "$f = 'pic';\n"},
      {"no variable", [&] { return argument(new MEWebNodeVariableExpression); }, "null"},
      {"no variable parameter", [&] { return webParameter(new MEWebNodeVariableExpression); },
       "$f = null;\n"},
      {"column argument", [&] { return argument(new MEWebNodeColumnExpression); },
       "/* ToDo */ null"},
      {"column parameter", [&] { return webParameter(new MEWebNodeColumnExpression); },
       "$f = /* ToDo */ null;\n"},
      {"no parameters", [&] { return functionOf({}); },
       "if (!function_exists('wmf_f')) { function wmf_f() {\n"},
      {"two parameters",
       [&] {
         // The two types differ, yet the expected head shows only $a and $b: types leave no trace
         // in the parameter list.
         return functionOf({param("a", new MEDBString), param("b", new MEDBDate)});
       },
       "if (!function_exists('wmf_f')) { function wmf_f($a, $b) {\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.text(), c.expected);
  }
  // Two messages for each missing variable (an argument and a parameter),
  // one for each column expression.
  EXPECT_EQ(tclEval("llength [lsearch -all $::messages {2 WebNodeVariableExpression}]"), "4");
  // Looks at the text alone, whatever the level, while the search above matches level and text
  // together. Both counts cover all the cases, so a new case with a missing variable or a column
  // expression changes them.
  EXPECT_EQ(tclEval("llength [lsearch -all -index 1 -glob $::messages ToDo*]"), "2");
}

TEST(CodeGenDatabase, NamesThatAreNoPhpNamesEndTheRun) {
  Fresh fresh;
  // One name for each way to fail: nothing at all, a digit in front, a space inside, and quotes
  // and brackets that would end a PHP string and call.
  for (const char* bad : {"", "1st", "a b", "x');system('id"}) {
    MEDataBase* db = named<MEDataBase>("d");
    db->get_dataSources()->insertAtEnd(named<MEDataSourceDB>(bad));
    EXPECT_NE(thrownText([&] { generate(db, ""); }).find("can not be a PHP name"),
              std::string::npos)
        << bad;
  }
}

// A generated query function, run by php with stand-ins for the database
// that print the statement: hostile parameters stay data inside the quotes,
// numeric ones are cast, and one that is no integer is refused before its
// statement.
TEST(CodeGenDatabase, HostileParametersRunAsData) {
  Fresh fresh;
  Shop shop;
  // No directory, since the functions are read from the properties and no generated file is
  // needed.
  generate(shop.db, "");
  std::string dir = tempDir();
  std::string script =
      "<?php " + wovText(WovSiteHelpers()) +
      " $link = 1;\n"
      "function mysql_real_escape_string($s, $l) { return str_replace(array('\\\\', \"'\"), "
      "array('\\\\\\\\', \"\\\\'\"), $s); }\n"
      "function mysql_query($q, $l) { echo $q, \"\\n\"; return true; }\n"
      "function mysql_error() { return ''; }\n" +
      property(PropQueryFunction, shop.byName) + "\n" + property(PropModification, shop.remove) +
      "\n" + property(PropQueryFunction, shop.page) +
      "\nwmf_personByName(\"' OR '1'='1\"); wmf_personByName(\"\\\\'; DROP TABLE person; --\");"
      " wmf_personPage('2', '05'); wmf_removePerson(\"1' OR '1'='1\");"
      " echo 'went on';\n";
  writeFile(dir + "/q.php", script);
  std::string out;
  // The refusal ends php with code 0 too, so the exit code says nothing about it and the output
  // has to be examined.
  EXPECT_EQ(run("php " + dir + "/q.php 2>&1", out), 0);
  // In the second statement the argument \' comes out as \\\': one backslash doubled, then the
  // quote with its own. In the third '05' has become 5.
  const std::string statements =
      "select * from `person` where `name` = '\\' OR \\'1\\'=\\'1'\n"
      "select * from `person` where `name` = '\\\\\\'; DROP TABLE person; --'\n"
      "select * from `person` limit 2, 5\n";
  // Compares only the front of the output, as the refusal's message follows the three statements.
  EXPECT_EQ(out.substr(0, statements.size()), statements) << script;
  EXPECT_NE(out.find("keine ganze Zahl"), std::string::npos) << out;
  EXPECT_EQ(out.find("delete from"), std::string::npos) << out;
  // The word is echoed directly after the refused call, so its absence shows that the script
  // stopped there.
  EXPECT_EQ(out.find("went on"), std::string::npos) << out;
  std::string ignored;
  run("rm -rf " + dir, ignored);
}

// Connection data holding " $ and \ reaches connect.php's assignments as
// the same text.
TEST(CodeGenDatabase, ConnectionDataStaysTheSameText) {
  Fresh fresh;
  Shop shop;
  // Must not contain a semicolon, because the assignments are cut out of connect.php at the first
  // one.
  const char* text = "a\"b$c\\d'e";
  for (ObservedType* role : {shop.db->get_name(), shop.db->get_hostName(), shop.db->get_userName(),
                             shop.db->get_userPassword()})
    role->setValue(VLString(text));
  std::string dir = tempDir();
  generate(shop.db, dir);
  std::string connect = readFile(dir + "/connect.php");
  std::string assignments;
  for (const char* var : {"$host=", "$user=", "$password=", "$databaseName="}) {
    size_t at = connect.find(var);
    ASSERT_NE(at, std::string::npos) << var;
    // From the variable up to and including the semicolon: the length is the distance between the
    // two plus 1.
    assignments += connect.substr(at, connect.find(";", at) - at + 1) + "\n";
  }
  // Runs the four assignments on their own, so php evaluates the quoting without executing the
  // rest of connect.php.
  writeFile(dir + "/a.php",
            "<?php " + assignments +
                "echo $host, \"\\n\", $user, \"\\n\", $password, \"\\n\", $databaseName;\n");
  std::string out;
  EXPECT_EQ(run("php " + dir + "/a.php 2>&1", out), 0);
  std::string t(text);
  // Four copies, in the order of the echo: host, user, password, database name. The last has no
  // line break after it.
  EXPECT_EQ(out, t + "\n" + t + "\n" + t + "\n" + t) << assignments;
  std::string ignored;
  run("rm -rf " + dir, ignored);
}

}  // namespace
