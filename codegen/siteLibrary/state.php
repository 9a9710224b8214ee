<?php
// The request's state of the site's library: one array (wm_state), its
// parts told where it is kept. Every function that keeps something for a
// later call of the request keeps it there.

/* The request's state: what the library's functions keep from one call to the next within a request, in this one array,
   which no page, action or model code reaches but through the functions that take its parts. Each part, as a request
   starts:
   'form_methods' array(): each form's method by its name, as wm_form_sent noted it ('POST' for a form that posts, 'GET'
      for one whose target is a page), by which wm_sent_again reads what the form sent
   'handing_form' '': the name at the action of the form whose page hands the request over to it, while the action
      runs from that page (wm_run_action takes it from the page's $wm_handing_form); '' else
   'handed' null: while the action runs so, the values the page computed for its parameters ('parameter' => value),
      which wm_handed gives it
   'caller' null: the action's caller (wm_callers, wm_called_by): array('named' => the caller the request names,
      'taken' => the caller read where it names none, 'callers' => each caller with its own fields)
   'refusals' null: while an action runs from its form's page, before its statements, each field's first refusal
      (wm_refuse); null else, where a refusal is the error page
   'refused' array(): what the action refused, which its form's page shows once (wm_refused, wm_refusals)
   'page_params' array(): the page's parameters, each with the value it read (null for one it has none of:
      wm_page_value), which its lists' addresses and its forms' hidden rows carry on
   'file_names' array(): each file field an action reads, with the name its refusals give it (wm_file_field)
   'showings' array(): each global frame's showings on the page so far (wm_showing_start)
   'list' null: the list of stored files the page shows (wm_picture_list, wm_paged_picture_list): its name, its rows a
      page and offset, its row, its query's result, whether one of its pictures is asked for, the columns fetched by
      their start and whether it links its own pages
   'window' null: the rows the next query fetches (the first, their count and how), taken once (wm_windowed)
   'first_column' false: whether the next query fetches its rows' first column alone (a select's options,
      wm_first_column)
   'transaction' null: the connection whose transaction the action's statements run in (wm_begin), till it ends */
function &wm_state() {
   static $state = array('form_methods' => array(), 'handing_form' => '', 'handed' => null, 'caller' => null,
      'refusals' => null, 'refused' => array(), 'page_params' => array(), 'file_names' => array(),
      'showings' => array(), 'list' => null, 'window' => null, 'first_column' => false, 'transaction' => null);
   return $state;
}
