# The map of the editor's floors (MAINTAINING.md, "Layers"): which folder may
# include which headers. The floors check (checkFloors.cmake) enforces it,
# and the top-level build takes its folders from it, in this order.
#
# WM_FLOOR_MAP: rows of three, folder, floor, users.
#   folder  a folder of C++ sources, from the top of the tree; "views/*"
#           stands for each folder of views/ on its own. A file belongs to
#           the row that names its folder most closely.
#   floor   a file may include what the folders on lower floors offer it
#   users   who may include what the folder offers: "above" for every
#           folder on a higher floor, otherwise the one folder (or "views/*")
#           that may, whatever its floor
set(WM_FLOOR_MAP
  runtime       0  above
  tcl           1  above
  canvas        2  app      # the application's plug-in: the canvas layer's commands
  patterns      2  above
  model         3  above
  codegen       4  above
  views/common  4  views/*  # the kit the views share
  views/*       4  above    # each view or dialog processor
  commands      5  above
  app           6  above
)

# WM_FLOOR_LIBRARIES: the floors' libraries from the bottom, rows of two,
# library and folder (a row of WM_FLOOR_MAP; their floors never go down):
# the list every use of them in order reads (the top CMakeLists.txt links
# each alone, cmake/checkFloorLinks.cmake). "processors" stands for the
# processors' libraries, wm_codegen and one wm_view_<P> per folder of views/
# (cmake/Processors.cmake), in the order they were added.
set(WM_FLOOR_LIBRARIES
  wm_runtime         runtime   # the generator runtime, also pathc's
  wm_wov             runtime   # the template engine
  wm_files           runtime   # the file module
  wm_key_properties  runtime   # the definition table's properties
  wm_tcl             tcl       # values, handles, proxies, the handler frame
  wm_canvas          canvas    # the canvas layer's commands (app/ alone uses it)
  wm_patterns        patterns  # the pattern engine, layout and geometry
  wm_model           model     # the framework, the element classes, the start functions
  wm_wov_catalogue   codegen   # the generator's template catalogue, free of Tcl
  processors         views/*   # wm_codegen (codegen/) and wm_view_<P> (views/<P>/)
  wm_commands        commands  # the ::c commands, generic and per type, and their table
  wm_app             app       # start-up and the registration of it all
)

# The headers each folder offers its users: every other header of a folder
# is its own, and an include of it from outside the folder fails the check.
set(WM_FLOOR_OFFERS
  runtime/PtrList.h
  runtime/deftbl.h
  runtime/err.h
  runtime/frame.h
  runtime/frameGrammar.inc
  runtime/frame_decl.inc
  runtime/frame_impl.inc
  runtime/keyProperties.h
  runtime/siteRun.h
  runtime/templates/basicTemplates.def
  runtime/templates/wov.h
  runtime/templates/wovOutFile.h
  runtime/treestore.h
  runtime/userFiles.h

  tcl/BasicTypes.h
  tcl/Classy.h
  tcl/VLHashTable.h
  tcl/VLObjectPointerPtrList.h
  tcl/commandFrame.h
  tcl/coreError.h
  tcl/definitionKey.h
  tcl/drawing.h
  tcl/fileCommands.h
  tcl/intMath.h
  tcl/keptWord.h
  tcl/modelPoint.h
  tcl/objCommands.h
  tcl/propertyStore.h
  tcl/tclProc.h

  canvas/install.h
  canvas/keep.h

  patterns/VisAutoPatternCode.h
  patterns/VisBasicCode.h
  patterns/VisContainerPosition2PtrList.h
  patterns/catalogue/Catalogue.h
  patterns/geometry/labelPositioning.h
  patterns/geometry/roundedRectangle.h
  patterns/geometry/textWrapper.h
  patterns/nonOverlappingPlacement.h
  patterns/nonOverlappingSolver.h
  patterns/tableColumns.h

  model/Framework.h
  model/MacroTools.h
  model/buildDepth.h
  model/builderBodies.inc
  model/columnTypes.def
  model/imageKinds.def
  model/metamodel.def
  model/nameForms.def
  model/numberRanges.def
  model/modelGen.h
  model/modelScript.h
  model/processorHooks.inc
  model/processors.def
  model/referenceTargets.h
  model/roleValues.h
  model/siteLimits.def
  model/styleAttributes.def

  codegen/nameForms.h
  codegen/runFiles.h

  views/common/columnTypeRows.inc
  views/common/componentBoxRules.inc
  views/common/componentRows.def
  views/common/drawnRules.inc
  views/common/drawnVisits.inc
  views/common/formRowRules.inc
  views/common/formRows.def
  views/common/kit.h
  views/common/lineTextRules.inc
  views/common/listOutputRules.inc
  views/common/pageDrawnRules.inc
  views/common/pageVariables.def
  views/common/processorVariables.inc
  views/common/treeDump.inc
  views/common/viewFamilies.inc
  views/common/viewFrame.inc

  commands/commandTable.h
)

# Sources the build makes from templates, rows of two: the templates' folder
# and the folder they are checked as. Every view or dialog gets its own from
# cmake/processor/*.cpp.in (cmake/Processors.cmake), @P@ its name.
set(WM_FLOOR_TEMPLATES cmake/processor views/@P@)

# Files compiled into a program of the build rather than into their floor's
# library: they may include any header, also through a macro the build
# defines (the writer of each processor's tree-builder rows reads that
# processor's grammar).
set(WM_FLOOR_PROGRAMS model/builderRows.cpp)

# The top folders of the map, from the bottom (views/common and views/* are
# both views), into OUT.
function(wm_floor_top_folders OUT)
  set(tops)
  set(rows ${WM_FLOOR_MAP})
  while(rows)
    list(POP_FRONT rows folder floor users)
    string(REGEX REPLACE "/.*" "" top "${folder}")
    list(APPEND tops ${top})
  endwhile()
  list(REMOVE_DUPLICATES tops)
  set(${OUT} ${tops} PARENT_SCOPE)
endfunction()

# The floors' libraries of WM_FLOOR_LIBRARIES, from the bottom, into OUT, the
# processors' in their place (call it once every processor is added). A
# row whose folder is no row of the map, or on a floor below the row
# before, fails.
function(wm_floor_libraries OUT)
  get_property(processors GLOBAL PROPERTY WM_PROCESSOR_LIBRARIES)
  set(map ${WM_FLOOR_MAP})
  while(map)
    list(POP_FRONT map folder floor users)
    set(floorOf_${folder} ${floor})
  endwhile()
  set(libraries)
  set(last 0)
  set(rows ${WM_FLOOR_LIBRARIES})
  while(rows)
    list(POP_FRONT rows library folder)
    if(NOT DEFINED floorOf_${folder} OR floorOf_${folder} LESS last)
      message(FATAL_ERROR "WM_FLOOR_LIBRARIES: ${library} (${folder}) is out of the map's floors")
    endif()
    set(last ${floorOf_${folder}})
    if(library STREQUAL "processors")
      list(APPEND libraries ${processors})
    else()
      list(APPEND libraries ${library})
    endif()
  endwhile()
  set(${OUT} ${libraries} PARENT_SCOPE)
endfunction()
