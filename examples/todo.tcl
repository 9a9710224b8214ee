# todo.tcl -- a to-do list, the worked example of the language reference
# (LANGUAGE.md): one table of tasks with a Boolean column "done", a page
# that lists the tasks, each with the links "done" and "remove", and has a
# form that adds one; three actions, each running one operation (an
# insert, an update that sets "done" through a Boolean constant, a delete),
# and a required field through a form condition. It is written as the
# editor saves a model; tests/modelling/todoFromNew.test.tcl builds it
# from File > New.

set e(1) [model::new Root]
  set e(2) [model::add $e(1) webApp WebApplication name todo]
    set e(3) [model::add $e(2) webZone RootWebZone]
      set e(4) [model::add $e(3) webTargets WebPage name start title {To do} position {40 40}]
        set e(5) [model::add $e(4) frame Frame]
          model::add $e(5) components Heading text {Things to do} level 1
          set e(6) [model::add $e(5) components ListOutputElement]
            set e(7) [model::add $e(6) actionConnections ActionConnection]
              set e(8) [model::add $e(7) actualParams ListOutputActualParam]
            set e(9) [model::add $e(6) actionConnections ActionConnection]
              set e(10) [model::add $e(9) actualParams ListOutputActualParam]
          set e(11) [model::add $e(5) components Formular]
            set e(12) [model::add $e(11) elements FormularTextElement name title label {New task}]
              set e(13) [model::add $e(12) condition FormularCondition]
            set e(14) [model::add $e(11) actualParams WebNodeActualParam]
              set e(15) [model::add $e(14) expressions WebNodeVariableExpression]
      set e(16) [model::add $e(3) webTargets WebAction name add position {300 40}]
        set e(17) [model::add $e(16) formalParameter WebNodeFormalParam name title]
          model::add $e(17) type DBString
        set e(18) [model::add $e(16) successpage ActionHandler]
        set e(19) [model::add $e(16) operations DataBaseOperation]
          set e(20) [model::add $e(19) params DataSourceActualParam]
            set e(21) [model::add $e(20) expressions WebNodeVariableExpression]
      set e(22) [model::add $e(3) webTargets WebAction name done position {300 140}]
        set e(23) [model::add $e(22) formalParameter WebNodeFormalParam name title]
          model::add $e(23) type DBString
        set e(24) [model::add $e(22) successpage ActionHandler]
        set e(25) [model::add $e(22) operations DataBaseOperation]
          set e(26) [model::add $e(25) params DataSourceActualParam]
            set e(27) [model::add $e(26) expressions WebNodeVariableExpression]
      set e(28) [model::add $e(3) webTargets WebAction name remove position {300 240}]
        set e(29) [model::add $e(28) formalParameter WebNodeFormalParam name title]
          model::add $e(29) type DBString
        set e(30) [model::add $e(28) successpage ActionHandler]
        set e(31) [model::add $e(28) operations DataBaseOperation]
          set e(32) [model::add $e(31) params DataSourceActualParam]
            set e(33) [model::add $e(32) expressions WebNodeVariableExpression]
    set e(34) [model::add $e(2) navigationBar NavigationBar]
      set e(35) [model::add $e(34) elements NavigationBarElement]
    model::add $e(2) styleSheet StyleSheet name style
    model::add $e(2) meta MetaInformation name site
    set e(36) [model::add $e(2) database DataBase name todo userName todo hostName 127.0.0.1 port 3306 dataBaseType mysql]
      set e(37) [model::add $e(36) dataSources DataSourceDB name task]
        set e(38) [model::add $e(37) columns DBColumn name title]
          model::add $e(38) type DBString
        set e(39) [model::add $e(37) columns DBColumn name done]
          model::add $e(39) type DBBoolean
      set e(40) [model::add $e(36) dataSourceModifications DataSourceInsert name addTask]
        set e(41) [model::add $e(40) formalParams DataSourceFormalParam name title]
          model::add $e(41) type DBString
        set e(42) [model::add $e(40) values DataSourceValue]
          set e(43) [model::add $e(42) expression ParameterValueExpression]
        set e(44) [model::add $e(40) values DataSourceValue]
          set e(45) [model::add $e(44) expression ConstantExpression value 0]
            model::add $e(45) type DBBoolean
      set e(46) [model::add $e(36) dataSourceModifications DataSourceUpdate name markDone]
        set e(47) [model::add $e(46) formalParams DataSourceFormalParam name title]
          model::add $e(47) type DBString
        set e(48) [model::add $e(46) conditions BinaryExpression operator =]
          set e(49) [model::add $e(48) leftOperand ColumnValueExpression]
          set e(50) [model::add $e(48) rightOperand ParameterValueExpression]
        set e(51) [model::add $e(46) values DataSourceValue]
          set e(52) [model::add $e(51) expression ConstantExpression value 1]
            model::add $e(52) type DBBoolean
      set e(53) [model::add $e(36) dataSourceModifications DataSourceDelete name removeTask]
        set e(54) [model::add $e(53) formalParams DataSourceFormalParam name title]
          model::add $e(54) type DBString
        set e(55) [model::add $e(53) conditions BinaryExpression operator =]
          set e(56) [model::add $e(55) leftOperand ColumnValueExpression]
          set e(57) [model::add $e(55) rightOperand ParameterValueExpression]
  set e(58) [model::add $e(1) library Library name lib]
    set e(59) [model::add $e(58) formularconditions FormularConditionDefinition name notEmpty body {if (trim($fieldValue) == '') { $error = 'Please name the task'; }}]

# References.
model::ref $e(6) dataSource $e(37)
model::ref $e(7) action $e(22)
model::ref $e(8) formalParam $e(23)
model::ref $e(8) columnRef $e(38)
model::ref $e(9) action $e(28)
model::ref $e(10) formalParam $e(29)
model::ref $e(10) columnRef $e(38)
model::ref $e(11) action $e(16)
model::ref $e(13) condition $e(59)
model::ref $e(14) formalParam $e(17)
model::ref $e(15) content $e(12)
model::ref $e(18) targetpage $e(4)
model::ref $e(19) filter $e(40)
model::ref $e(20) formalParam $e(41)
model::ref $e(21) content $e(17)
model::ref $e(24) targetpage $e(4)
model::ref $e(25) filter $e(46)
model::ref $e(26) formalParam $e(47)
model::ref $e(27) content $e(23)
model::ref $e(30) targetpage $e(4)
model::ref $e(31) filter $e(53)
model::ref $e(32) formalParam $e(54)
model::ref $e(33) content $e(29)
model::ref $e(35) target $e(4)
model::ref $e(40) targetDataSource $e(37)
model::ref $e(42) column $e(38)
model::ref $e(43) parameter $e(41)
model::ref $e(44) column $e(39)
model::ref $e(46) targetDataSource $e(37)
model::ref $e(49) column $e(38)
model::ref $e(50) parameter $e(47)
model::ref $e(51) column $e(39)
model::ref $e(53) targetDataSource $e(37)
model::ref $e(56) column $e(38)
model::ref $e(57) parameter $e(54)

set ::vlAccess::rootNode $e(1)
