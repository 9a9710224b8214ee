# guestbook-savedBefore.tcl -- a model of the web application modeller. Open it with File > Open
# model... or "editor --open guestbook-savedBefore.tcl"; it builds the model through the editor's
# model commands and leaves its root in ::vlAccess::rootNode.

set e1 [model::new Root]
  set e2 [model::add $e1 webApp WebApplication name guestbook imagePath images]
    set e3 [model::add $e2 webZone RootWebZone setSize {680 400}]
      set e4 [model::add $e3 webTargets WebPage name start title {Guest book} position {60 20}]
        set e5 [model::add $e4 frame Frame]
          model::add $e5 components Heading text {Our guest book} level 1
          set e6 [model::add $e5 components ListOutputElement maxNumberOfElements 20]
          set e7 [model::add $e5 components Formular]
            set e8 [model::add $e7 elements FormularTextElement name author label {Your name}]
              model::add $e8 condition FormularCondition
            set e9 [model::add $e7 elements FormularTextAreaElement name message label {Your message}]
              model::add $e9 condition FormularCondition
            set e10 [model::add $e7 actualParams WebNodeActualParam]
              set e11 [model::add $e10 expressions WebNodeVariableExpression]
            set e12 [model::add $e7 actualParams WebNodeActualParam]
              set e13 [model::add $e12 expressions WebNodeVariableExpression]
      set e14 [model::add $e3 webTargets WebPage name thanks title {Thank you} position {520 20}]
        set e15 [model::add $e14 frame Frame]
          model::add $e15 components Heading text {Thank you for your entry} level 1
      set e16 [model::add $e3 webTargets WebPage name login title Login position {60 300}]
        set e17 [model::add $e16 frame Frame]
          model::add $e17 components Heading text {Please log in} level 1
      set e18 [model::add $e3 webTargets SubWebZone name staff setSize {340 190} position {300 160}]
        set e19 [model::add $e18 webTargets WebPage name moderate title Moderation position {50 20}]
          set e20 [model::add $e19 frame Frame]
            model::add $e20 components Heading text Moderation level 1
            set e21 [model::add $e20 components ListOutputElement]
              set e22 [model::add $e21 actionConnections ActionConnection]
                set e23 [model::add $e22 actualParams ListOutputActualParam]
        set e24 [model::add $e18 webTargets WebAction name remove position {50 110}]
          set e25 [model::add $e24 formalParameter WebNodeFormalParam name author]
            model::add $e25 type DBString
          set e26 [model::add $e24 successpage ActionHandler]
          set e27 [model::add $e24 operations DataBaseOperation]
            set e28 [model::add $e27 params DataSourceActualParam]
              set e29 [model::add $e28 expressions WebNodeVariableExpression]
        set e30 [model::add $e18 roles WebRoleRef]
      set e31 [model::add $e3 webTargets WebAction name sign position {290 20}]
        set e32 [model::add $e31 formalParameter WebNodeFormalParam name author]
          model::add $e32 type DBString
        set e33 [model::add $e31 formalParameter WebNodeFormalParam name message]
          model::add $e33 type DBString
        set e34 [model::add $e31 successpage ActionHandler]
        set e35 [model::add $e31 operations DataBaseOperation]
          set e36 [model::add $e35 params DataSourceActualParam]
            set e37 [model::add $e36 expressions WebNodeVariableExpression]
          set e38 [model::add $e35 params DataSourceActualParam]
            set e39 [model::add $e38 expressions WebNodeVariableExpression]
    set e40 [model::add $e2 navigationBar NavigationBar alignment left]
      set e41 [model::add $e40 elements NavigationBarElement]
      set e42 [model::add $e40 elements NavigationBarElement]
    set e43 [model::add $e2 styleSheet StyleSheet name style]
      set e44 [model::add $e43 custom CustomStyleSheetBlock name entries]
      set e45 [model::add $e43 custom CustomStyleSheetBlock name menu]
    set e46 [model::add $e2 meta MetaInformation name site]
      model::add $e46 elements MetaInformationElement property keywords value {guest book}
    set e47 [model::add $e2 database DataBase name guestbook userName guestbook hostName 127.0.0.1 port 3306 dataBaseType mysql]
      set e48 [model::add $e47 dataSources DataSourceDB name entry position {30 20}]
        set e49 [model::add $e48 columns DBColumn name author]
          model::add $e49 type DBString
        set e50 [model::add $e48 columns DBColumn name message]
          model::add $e50 type DBString
      set e51 [model::add $e47 dataSources LimitDataSource name entryPage position {300 20}]
        set e52 [model::add $e51 minRow ParameterValueExpression]
        set e53 [model::add $e51 maxRow ParameterValueExpression]
        set e54 [model::add $e51 formalParameters DataSourceFormalParam name first]
          model::add $e54 type DBInteger
        set e55 [model::add $e51 formalParameters DataSourceFormalParam name count]
          model::add $e55 type DBInteger
      set e56 [model::add $e47 dataSourceModifications DataSourceInsert name addEntry position {30 20}]
        set e57 [model::add $e56 formalParams DataSourceFormalParam name author]
          model::add $e57 type DBString
        set e58 [model::add $e56 formalParams DataSourceFormalParam name message]
          model::add $e58 type DBString
        set e59 [model::add $e56 values DataSourceValue]
          set e60 [model::add $e59 expression ParameterValueExpression]
        set e61 [model::add $e56 values DataSourceValue]
          set e62 [model::add $e61 expression ParameterValueExpression]
      set e63 [model::add $e47 dataSourceModifications DataSourceDelete name removeEntries position {300 20}]
        set e64 [model::add $e63 formalParams DataSourceFormalParam name author]
          model::add $e64 type DBString
        set e65 [model::add $e63 conditions BinaryExpression operator =]
          set e66 [model::add $e65 leftOperand ColumnValueExpression]
          set e67 [model::add $e65 rightOperand ParameterValueExpression]
    set e68 [model::add $e2 roles WebRole name admin color red]
  set e69 [model::add $e1 library Library name lib]
    set e70 [model::add $e69 navigationElement NavigationElement code {
if ($back >= 0) { echo "<a href='" . $website . ".php?offset=" . $back . "'>Previous</a> "; }
if (mysql_num_rows($result) == $maxElements) { echo "<a href='" . $website . ".php?offset=" . $forward . "'>Next</a>"; }
} name pages]

# References.
model::ref $e3 errorLink $e16
model::ref $e6 styleSheetBlock $e44
model::ref $e6 dataSource $e51
model::ref $e6 navigationElement $e70
model::ref $e7 action $e31
model::ref $e10 formalParam $e32
model::ref $e11 content $e8
model::ref $e12 formalParam $e33
model::ref $e13 content $e9
model::ref $e18 errorLink $e16
model::ref $e21 dataSource $e48
model::ref $e22 action $e24
model::ref $e23 formalParam $e25
model::ref $e23 columnRef $e49
model::ref $e26 targetpage $e19
model::ref $e27 filter $e63
model::ref $e28 formalParam $e64
model::ref $e29 content $e25
model::ref $e30 role $e68
model::ref $e34 targetpage $e14
model::ref $e35 filter $e56
model::ref $e36 formalParam $e57
model::ref $e37 content $e32
model::ref $e38 formalParam $e58
model::ref $e39 content $e33
model::ref $e40 styleSheetBlock $e45
model::ref $e41 target $e4
model::ref $e42 target $e19
model::ref $e51 sourceDataSouce $e48
model::ref $e52 parameter $e54
model::ref $e53 parameter $e55
model::ref $e56 targetDataSource $e48
model::ref $e59 column $e49
model::ref $e60 parameter $e57
model::ref $e61 column $e50
model::ref $e62 parameter $e58
model::ref $e63 targetDataSource $e48
model::ref $e66 column $e49
model::ref $e67 parameter $e64

set ::vlAccess::rootNode $e1
