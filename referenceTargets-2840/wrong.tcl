# saved.tcl -- a model of the web application modeller. Open it with File > Open
# model... or "editor --open saved.tcl"; it builds the model through the editor's
# model commands and leaves its root in ::vlAccess::rootNode.

set e(1) [model::new Root]
  set e(2) [model::add $e(1) webApp WebApplication name guestbook imagePath images]
    set e(3) [model::add $e(2) webZone RootWebZone setSize {680 400}]
      set e(4) [model::add $e(3) webTargets WebPage name start title {Guest book} position {60 20}]
        set e(5) [model::add $e(4) frame Frame]
          model::add $e(5) components Heading text {Our guest book} level 1
          set e(6) [model::add $e(5) components ListOutputElement maxNumberOfElements 20]
          set e(7) [model::add $e(5) components Formular]
            set e(8) [model::add $e(7) elements FormularTextElement name author label {Your name}]
              model::add $e(8) condition FormularCondition
            set e(9) [model::add $e(7) elements FormularTextAreaElement name message label {Your message}]
              model::add $e(9) condition FormularCondition
            set e(10) [model::add $e(7) actualParams WebNodeActualParam]
              set e(11) [model::add $e(10) expressions WebNodeVariableExpression]
            set e(12) [model::add $e(7) actualParams WebNodeActualParam]
              set e(13) [model::add $e(12) expressions WebNodeVariableExpression]
      set e(14) [model::add $e(3) webTargets WebPage name thanks title {Thank you} position {520 20}]
        set e(15) [model::add $e(14) frame Frame]
          model::add $e(15) components Heading text {Thank you for your entry} level 1
      set e(16) [model::add $e(3) webTargets WebPage name login title Login position {60 300}]
        set e(17) [model::add $e(16) frame Frame]
          model::add $e(17) components Heading text {Please log in} level 1
      set e(18) [model::add $e(3) webTargets SubWebZone name staff setSize {340 190} position {300 160}]
        set e(19) [model::add $e(18) webTargets WebPage name moderate title Moderation position {50 20}]
          set e(20) [model::add $e(19) frame Frame]
            model::add $e(20) components Heading text Moderation level 1
            set e(21) [model::add $e(20) components ListOutputElement]
              set e(22) [model::add $e(21) actionConnections ActionConnection]
                set e(23) [model::add $e(22) actualParams ListOutputActualParam]
        set e(24) [model::add $e(18) webTargets WebAction name remove position {50 110}]
          set e(25) [model::add $e(24) formalParameter WebNodeFormalParam name author]
            model::add $e(25) type DBString
          set e(26) [model::add $e(24) successpage ActionHandler]
          set e(27) [model::add $e(24) operations DataBaseOperation]
            set e(28) [model::add $e(27) params DataSourceActualParam]
              set e(29) [model::add $e(28) expressions WebNodeVariableExpression]
        set e(30) [model::add $e(18) roles WebRoleRef]
      set e(31) [model::add $e(3) webTargets WebAction name sign position {290 20}]
        set e(32) [model::add $e(31) formalParameter WebNodeFormalParam name author]
          model::add $e(32) type DBString
        set e(33) [model::add $e(31) formalParameter WebNodeFormalParam name message]
          model::add $e(33) type DBString
        set e(34) [model::add $e(31) successpage ActionHandler]
        set e(35) [model::add $e(31) operations DataBaseOperation]
          set e(36) [model::add $e(35) params DataSourceActualParam]
            set e(37) [model::add $e(36) expressions WebNodeVariableExpression]
          set e(38) [model::add $e(35) params DataSourceActualParam]
            set e(39) [model::add $e(38) expressions WebNodeVariableExpression]
    set e(40) [model::add $e(2) navigationBar NavigationBar alignment left]
      set e(41) [model::add $e(40) elements NavigationBarElement]
      set e(42) [model::add $e(40) elements NavigationBarElement]
    set e(43) [model::add $e(2) styleSheet StyleSheet name style]
      set e(44) [model::add $e(43) custom CustomStyleSheetBlock name entries]
      set e(45) [model::add $e(43) custom CustomStyleSheetBlock name menu]
    set e(46) [model::add $e(2) meta MetaInformation name site]
      model::add $e(46) elements MetaInformationElement property keywords value {guest book}
    set e(47) [model::add $e(2) database DataBase name guestbook userName guestbook hostName 127.0.0.1 port 3306 dataBaseType mysql]
      set e(48) [model::add $e(47) dataSources DataSourceDB name entry position {30 20}]
        set e(49) [model::add $e(48) columns DBColumn name author]
          model::add $e(49) type DBString
        set e(50) [model::add $e(48) columns DBColumn name message]
          model::add $e(50) type DBString
      set e(51) [model::add $e(47) dataSources LimitDataSource name entryPage position {300 20}]
        set e(52) [model::add $e(51) minRow ParameterValueExpression]
        set e(53) [model::add $e(51) maxRow ParameterValueExpression]
        set e(54) [model::add $e(51) formalParameters DataSourceFormalParam name first]
          model::add $e(54) type DBInteger
        set e(55) [model::add $e(51) formalParameters DataSourceFormalParam name count]
          model::add $e(55) type DBInteger
      set e(56) [model::add $e(47) dataSourceModifications DataSourceInsert name addEntry position {30 20}]
        set e(57) [model::add $e(56) formalParams DataSourceFormalParam name author]
          model::add $e(57) type DBString
        set e(58) [model::add $e(56) formalParams DataSourceFormalParam name message]
          model::add $e(58) type DBString
        set e(59) [model::add $e(56) values DataSourceValue]
          set e(60) [model::add $e(59) expression ParameterValueExpression]
        set e(61) [model::add $e(56) values DataSourceValue]
          set e(62) [model::add $e(61) expression ParameterValueExpression]
      set e(63) [model::add $e(47) dataSourceModifications DataSourceDelete name removeEntries position {300 20}]
        set e(64) [model::add $e(63) formalParams DataSourceFormalParam name author]
          model::add $e(64) type DBString
        set e(65) [model::add $e(63) conditions BinaryExpression operator =]
          set e(66) [model::add $e(65) leftOperand ColumnValueExpression]
          set e(67) [model::add $e(65) rightOperand ParameterValueExpression]
    set e(68) [model::add $e(2) roles WebRole name admin color red]
  set e(69) [model::add $e(1) library Library name lib]
    set e(70) [model::add $e(69) navigationElement NavigationElement code {
if ($back >= 0) { echo "<a href='" . $website . ".php?offset=" . $back . "'>Previous</a> "; }
if (mysql_num_rows($result) == $maxElements) { echo "<a href='" . $website . ".php?offset=" . $forward . "'>Next</a>"; }
} name pages]

# References.
model::ref $e(3) errorLink $e(16)
model::ref $e(6) styleSheetBlock $e(44)
model::ref $e(6) dataSource $e(51)
model::ref $e(6) navigationElement $e(70)
model::ref $e(7) action $e(31)
model::ref $e(10) formalParam $e(32)
model::ref $e(11) content $e(8)
model::ref $e(12) formalParam $e(33)
model::ref $e(13) content $e(9)
model::ref $e(18) errorLink $e(16)
model::ref $e(21) dataSource $e(48)
model::ref $e(22) action $e(24)
model::ref $e(23) formalParam $e(25)
model::ref $e(23) columnRef $e(49)
model::ref $e(26) targetpage $e(19)
model::ref $e(27) filter $e(63)
model::ref $e(28) formalParam $e(64)
model::ref $e(29) content $e(25)
model::ref $e(30) role $e(68)
model::ref $e(34) targetpage $e(14)
model::ref $e(35) filter $e(56)
model::ref $e(36) formalParam $e(57)
model::ref $e(37) content $e(32)
model::ref $e(38) formalParam $e(58)
model::ref $e(39) content $e(33)
model::ref $e(40) styleSheetBlock $e(45)
model::ref $e(41) target $e(4)
model::ref $e(42) target $e(19)
model::ref $e(51) sourceDataSouce $e(48)
model::ref $e(52) parameter $e(54)
model::ref $e(53) parameter $e(55)
model::ref $e(56) targetDataSource $e(48)
model::ref $e(59) column $e(49)
model::ref $e(60) parameter $e(57)
model::ref $e(61) column $e(50)
model::ref $e(62) parameter $e(58)
model::ref $e(63) targetDataSource $e(48)
model::ref $e(66) column $e(4)
model::ref $e(67) parameter $e(64)

set ::vlAccess::rootNode $e(1)
