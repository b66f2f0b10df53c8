# The camera hands the renderer its matrices, which live with the renderables.
target_link_libraries(vt_camera PUBLIC vt_render)
