# Debian's librecast-dev ships no CMake config or pkg-config file.
find_path(RecastNavigation_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
find_library(RecastNavigation_Recast_LIBRARY Recast)
find_library(RecastNavigation_Detour_LIBRARY Detour)
find_library(RecastNavigation_DetourCrowd_LIBRARY DetourCrowd)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(RecastNavigation REQUIRED_VARS RecastNavigation_INCLUDE_DIR
  RecastNavigation_Recast_LIBRARY RecastNavigation_Detour_LIBRARY RecastNavigation_DetourCrowd_LIBRARY)
if(RecastNavigation_FOUND AND NOT TARGET RecastNavigation::All)
  foreach(lib Recast Detour DetourCrowd)
    add_library(RecastNavigation::${lib} UNKNOWN IMPORTED)
    set_target_properties(RecastNavigation::${lib} PROPERTIES IMPORTED_LOCATION ${RecastNavigation_${lib}_LIBRARY}
      INTERFACE_INCLUDE_DIRECTORIES ${RecastNavigation_INCLUDE_DIR})
  endforeach()
  set_property(TARGET RecastNavigation::DetourCrowd PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::Detour)
  add_library(RecastNavigation::All INTERFACE IMPORTED)
  set_property(TARGET RecastNavigation::All PROPERTY INTERFACE_LINK_LIBRARIES
    RecastNavigation::DetourCrowd RecastNavigation::Detour RecastNavigation::Recast)
endif()
