# todo.tcl -- a to-do list, the worked example of the language reference
# (LANGUAGE.md): one table, a page with the list of tasks and a form that
# adds one, an action that adds and one that removes, and a required field
# through a form condition. It is written as the editor saves a model.
set e1 [model::new Root]
  set e2 [model::add $e1 webApp WebApplication name todo]
    set e3 [model::add $e2 webZone RootWebZone]
      set e4 [model::add $e3 webTargets WebPage name start title {To do} position {40 40}]
        set e5 [model::add $e4 frame Frame]
          model::add $e5 components Heading text {Things to do} level 1
          set e6 [model::add $e5 components ListOutputElement]
            set e7 [model::add $e6 actionConnections ActionConnection]
              set e8 [model::add $e7 actualParams ListOutputActualParam]
          set e9 [model::add $e5 components Formular]
            set e10 [model::add $e9 elements FormularTextElement name title label {New task}]
              set e11 [model::add $e10 condition FormularCondition]
            set e12 [model::add $e9 actualParams WebNodeActualParam]
              set e13 [model::add $e12 expressions WebNodeVariableExpression]
      set e14 [model::add $e3 webTargets WebAction name add position {300 40}]
        set e15 [model::add $e14 formalParameter WebNodeFormalParam name title]
          model::add $e15 type DBString
        set e16 [model::add $e14 operations DataBaseOperation]
          set e17 [model::add $e16 params DataSourceActualParam]
            set e18 [model::add $e17 expressions WebNodeVariableExpression]
        set e19 [model::add $e14 successpage ActionHandler]
      set e20 [model::add $e3 webTargets WebAction name remove position {300 140}]
        set e21 [model::add $e20 formalParameter WebNodeFormalParam name title]
          model::add $e21 type DBString
        set e22 [model::add $e20 operations DataBaseOperation]
          set e23 [model::add $e22 params DataSourceActualParam]
            set e24 [model::add $e23 expressions WebNodeVariableExpression]
        set e25 [model::add $e20 successpage ActionHandler]
    set e26 [model::add $e2 navigationBar NavigationBar alignment left]
      set e27 [model::add $e26 elements NavigationBarElement]
    model::add $e2 styleSheet StyleSheet name style
    model::add $e2 meta MetaInformation name site
    set e28 [model::add $e2 database DataBase name todo userName todo hostName 127.0.0.1 port 3306 dataBaseType mysql]
      set e29 [model::add $e28 dataSources DataSourceDB name task]
        set e30 [model::add $e29 columns DBColumn name title]
          model::add $e30 type DBString
      set e31 [model::add $e28 dataSourceModifications DataSourceInsert name addTask]
        set e32 [model::add $e31 formalParams DataSourceFormalParam name title]
          model::add $e32 type DBString
        set e33 [model::add $e31 values DataSourceValue]
          set e34 [model::add $e33 expression ParameterValueExpression]
      set e35 [model::add $e28 dataSourceModifications DataSourceDelete name removeTask]
        set e36 [model::add $e35 formalParams DataSourceFormalParam name title]
          model::add $e36 type DBString
        set e37 [model::add $e35 conditions BinaryExpression operator =]
          set e38 [model::add $e37 leftOperand ColumnValueExpression]
          set e39 [model::add $e37 rightOperand ParameterValueExpression]
  set e40 [model::add $e1 library Library name lib]
    set e41 [model::add $e40 formularconditions FormularConditionDefinition name notEmpty body {if (trim($fieldValue) == '') { $error = 'Please name the task'; }}]

model::ref $e6 dataSource $e29
model::ref $e7 action $e20
model::ref $e8 formalParam $e21
model::ref $e8 columnRef $e30
model::ref $e9 action $e14
model::ref $e11 condition $e41
model::ref $e12 formalParam $e15
model::ref $e13 content $e10
model::ref $e16 filter $e31
model::ref $e17 formalParam $e32
model::ref $e18 content $e15
model::ref $e19 targetpage $e4
model::ref $e22 filter $e35
model::ref $e23 formalParam $e36
model::ref $e24 content $e21
model::ref $e25 targetpage $e4
model::ref $e27 target $e4
model::ref $e31 targetDataSource $e29
model::ref $e33 column $e30
model::ref $e34 parameter $e32
model::ref $e35 targetDataSource $e29
model::ref $e38 column $e30
model::ref $e39 parameter $e36

set ::vlAccess::rootNode $e1
