# The null flag of every attribute and reference role, as ::c::getNullAllowed
# answers it for an element of each type that has the role, against the
# flags of the language's type tables, written out below by hand (not read
# from the metamodel table, so that a slip in either shows): 1 where the
# role may be null, 0 where it may not. What the generated site needs of a
# reference is another fact, the table's Need (siteReferences.test.tcl).
package require tcltest 2
namespace import ::tcltest::*

# Type -> {role flag ...}: each type's own attribute and reference roles.
set flags {
    Library {name 0}
    NavigationElement {code 0 name 0}
    WebApplication {name 0 imagePath 1}
    RootWebZone {errorLink 1 setSize 1}
    SubWebZone {errorLink 0 setSize 1 position 1}
    WebRole {name 0 color 0}
    WebRoleRef {role 0}
    WebPage {title 0 styleSheetBlock 1 position 1}
    Frame {styleSheetBlock 1}
    GlobalFrame {name 0 setSize 1}
    NavigationBar {styleSheetBlock 1 alignment 0}
    NavigationBarElement {target 0}
    FrameRef {frame 0}
    MetaInformation {name 0}
    MetaInformationElement {property 0 value 0}
    DataSource {name 0 position 1}
    DataBase {name 0 userName 1 userPassword 1 hostName 0 port 0 dataBaseType 0 setSize 1
        modifySetSize 1}
    DBColumn {name 0}
    DataSourceProjectionFilter {sourceDataSource 0}
    ColumnProjection {column 0 name 0}
    ComputationProjection {column 0 computation 0}
    LimitDataSource {sourceDataSouce 0}
    BinaryExpression {operator 0}
    UnaryExpression {operator 0}
    ConstantExpression {value 0}
    ColumnValueExpression {column 0}
    ParameterValueExpression {parameter 0}
    ComputationExpression {column 0 computation 0}
    DataSourceValue {column 0}
    DataSourceJoin {dataSource1 0 dataSource2 0 columnRef1 0 columnRef2 0 joinOperator 0}
    DataSourceModifyOperation {targetDataSource 0 name 0 position 1}
    DataSourceActualParam {formalParam 0}
    DataSourceFormalParam {name 0}
    Component {styleSheetBlock 1}
    Fragment {link 1}
    TextFragment {value 0}
    ImageFragment {width 0 height 0 text 0 imageName 0}
    Heading {text 0 level 0}
    TableCell {columnRef 0}
    StyleSheet {name 0}
    CustomStyleSheetBlock {name 0}
    StyleSheetPair {category 0 attribute 0 valueCategory 1}
    SizeValue {measure 0 value 0}
    ColorValue {color 0}
    FamilyValue {family 0}
    StyleValue {style 0}
    HeadingValue {heading 0}
    AlignmentValue {alignment 0}
    ListValue {listed 0}
    CustomValue {value 0}
    HtmlStyleSheetBlock {name 0}
    ActionHandler {targetpage 0}
    WebAction {position 1}
    PHPOperation {content 0}
    DataBaseOperation {filter 0}
    DataBaseProjection {filter 0}
    Formular {action 0 datasource 1}
    FormularElement {name 0 label 1 description 1 pvalue 1}
    FormularRadioGroupElement {checked 0}
    FormularCheckboxElement {value 0 checked 0}
    FormularSelectElement {size 0 multiple 0}
    FormularConstantSelectOption {values 0}
    FormularDataSourceSelectOption {values 0}
    FormularPHPScriptSelectOption {script 0}
    FormularRadioElement {value 0 label 0 name 0}
    FormularCondition {condition 1}
    FormularConditionDefinition {name 0 body 0}
    FormularConditionFormalParam {name 0}
    FormularConditionActualParam {value 0 formalparam 0}
    WebNodeActualParam {formalParam 0}
    ListOutputActualParam {formalParam 0 columnRef 0}
    WebNodeFormalParam {name 0}
    WebNodeConstantExpression {value 0}
    WebNodeComputedExpression {value 0}
    WebNodeVariableExpression {content 0}
    WebNodeColumnExpression {content 0}
    OutputElement {content 0}
    ListOutputElement {dataSource 0 maxNumberOfElements 0 navigationElement 0}
    ActionConnection {action 0 imageName 1}
    LinkTarget {name 0}
    LinkTargetExtern {url 0}
}

test nullFlags-1 {every attribute and reference role of an element of every type answers the flag the type tables give it, and every role of the tables is met} -body {
    set wrong {}
    set met [dict create]
    set checked 0
    foreach type $::metamodel::typeOrder {
        if {[::c::getIsAbstract [::c::${type}_type]]} continue
        set element [::c::${type}_new]
        foreach role [::c::getSubElements $element] {
            if {[::c::isAggregate $role]} continue
            set name [::c::getRole $role]
            # The type of the chain that declares the role: the element's
            # own, or the nearest supertype whose row holds it.
            set owner ""
            foreach d [::c::getSupertypes [::c::getTypeId $element]] {
                set t [::c::getNameOfType $d]
                if {[dict exists $flags $t] && [dict exists [dict get $flags $t] $name]} {
                    set owner $t
                    break
                }
            }
            incr checked
            if {$owner eq ""} {
                lappend wrong [list $type.$name "not in the tables"]
                continue
            }
            dict set met $owner.$name 1
            set want [dict get $flags $owner $name]
            set got [::c::getNullAllowed $role]
            if {$got != $want} { lappend wrong [list $type.$name $owner got $got want $want] }
        }
        ::c::destroyTree $element
    }
    set unmet {}
    dict for {type roles} $flags {
        foreach {name -} $roles {
            if {![dict exists $met $type.$name]} { lappend unmet $type.$name }
        }
    }
    list $checked [dict size $met] $wrong $unmet
} -result {176 130 {} {}}

cleanupTests
